// The simulated CAN bus between the platform's CAN callbacks and the simulated
// controllers: which controller sits at which device number, the replies on
// their way back, the latest periodic frames, and the clock that drives it all.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "sim/devices/Device.h"

namespace OrvexSim::detail {

// A frame a controller has sent, or is about to send.
struct SentFrame {
  Clock::time_point visible;  // when the controller has sent it
  Bytes data;
};

struct Bus {
  std::mutex mutex;
  std::condition_variable tick;  // the periodic-frame thread waits on it
  std::map<int, Device> devices;
  std::map<std::uint32_t, std::deque<SentFrame>> replies;  // by identifier
  std::map<std::uint32_t, SentFrame> periodic;             // by identifier, the latest
  // Whether `devices` has any: frames need not be delivered otherwise. Kept
  // by noteDevices() under the lock.
  std::atomic<bool> occupied{false};
};

// Never destroyed: the periodic-frame thread runs until the process ends.
Bus& bus();

// Runs every controller up to `now`, sending the periodic frames that fell
// due. Call with the bus's lock held.
void advanceAll(Bus& bus, Clock::time_point now);

// Updates bus.occupied after `devices` changed. Call with the bus's lock held.
void noteDevices(Bus& bus);

// Whether any controller is placed, without the lock.
bool anyDevices();

// Starts the periodic-frame thread the first time it is called.
void startTicking();

// A frame sent on the bus (at most 8 of its `length` bytes in `data`):
// traced, and handed to the controller it is addressed to.
void deliver(std::uint32_t identifier, const Bytes& data, std::size_t length,
             Clock::time_point now);
// A receive of `identifier`: the newest reply to it that has arrived by `now`,
// taken off the bus with any older ones, else the latest periodic frame with
// that identifier; false when there is neither. `sent` gets the time the
// controller sent it, which the receive stamps it with.
bool answer(std::uint32_t identifier, Bytes& data, Clock::time_point& sent, Clock::time_point now);

// Removes every controller and forgets every reply and frame.
void clearBus();

}  // namespace OrvexSim::detail
