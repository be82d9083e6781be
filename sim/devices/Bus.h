// The simulated CAN bus between the platform's CAN calls and the simulated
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

namespace HalSim::Devices::detail {

struct PendingReply {
  Clock::time_point visible;  // when the controller has sent it
  Bytes data;
};

struct Bus {
  std::mutex mutex;
  std::condition_variable tick;  // the periodic-frame thread waits on it
  std::map<int, Device> devices;
  std::map<std::uint32_t, std::deque<PendingReply>> replies;  // by identifier
  std::map<std::int32_t, int> handles;                        // open handle -> device number
  std::map<std::pair<int, std::uint32_t>, Bytes> periodic;    // (device number, API) -> latest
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

// The platform's CAN calls, after the scripted replies had their turn.
void opened(std::int32_t handle, std::int32_t manufacturer, std::int32_t deviceNumber,
            std::int32_t deviceType);
void closed(std::int32_t handle);
void deliver(std::uint32_t identifier, const Bytes& data, Clock::time_point now);
// The newest reply to `identifier` that has arrived by `now`, taken off the
// bus with any older ones; false when there is none.
bool takeReply(std::uint32_t identifier, Bytes& data, Clock::time_point now);
bool latestPeriodic(std::int32_t handle, std::int32_t apiId, Bytes& data, Clock::time_point now);

// Removes every controller and forgets every handle, reply and frame.
void clearBus();

}  // namespace HalSim::Devices::detail
