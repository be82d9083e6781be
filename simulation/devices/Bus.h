// The simulated CAN bus between the platform's CAN callbacks and the simulated
// controllers: which controller sits at which device number, the wire between
// them and the robot controller (simulation/devices/Wire.h), and the frames that have
// crossed it to the robot controller. Everything runs on the platform's clock,
// in the callbacks and control calls: no thread of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "simulation/devices/Device.h"
#include "simulation/devices/Wire.h"

namespace OrvexSim::detail {

// A frame that has crossed to the robot controller, and when.
struct Arrived {
  Micros at;
  Bytes data;
};

struct Bus final : WireEnds {
  std::mutex mutex;
  std::map<int, Device> devices;
  Wire wire;
  std::map<std::uint32_t, std::deque<Arrived>> replies;  // by identifier
  std::map<std::uint32_t, Arrived> periodic;             // by identifier, the latest
  std::vector<int> touched;  // controllers changed since their values were last noted

  void toControllers(const WireFrame& frame, Micros at) override;
  void toRobot(const WireFrame& frame, Micros at) override;
  void due(int deviceNumber, Micros at) override;
};

// Never destroyed: the platform's callbacks may run until the process ends.
Bus& bus();

// Runs the wire up to `now` and the controller at `deviceNumber` (if any)
// too; its device, or null. Call with the bus's lock held.
Device* bringUp(Bus& bus, int deviceNumber, Micros now);

// Places a new controller at `now`, replacing any. Call with the lock held.
void place(Bus& bus, Model model, int deviceNumber, Micros now);
// Removes the controller at `deviceNumber`, or every one for kEveryController.
void unplace(Bus& bus, int deviceNumber);

// A frame sent on the bus at `now` (at most 8 of its `length` bytes in
// `data`): traced and put on the wire. False when the robot controller's
// transmit queue is full and it is not sent.
bool deliver(std::uint32_t identifier, const Bytes& data, std::size_t length, Micros now);
// A receive of `identifier` at `now`: the newest reply to it that has crossed,
// taken off the bus with any older ones, else the latest periodic frame with
// that identifier; false when there is neither. `at` gets the time it crossed,
// which the receive stamps it with.
bool answer(std::uint32_t identifier, Bytes& data, Micros& at, Micros now);

// What the wire did, at the platform's time now.
WireStatus wireStatus();

// The platform's CAN status answered from the wire: its utilisation and the
// sends refused for a full queue; a simulated wire has no bus-off and no
// error counts.
void answerCanStatus(float* utilisation, std::uint32_t* busOff, std::uint32_t* transmitFull,
                     std::uint32_t* receiveErrors, std::uint32_t* transmitErrors);

}  // namespace OrvexSim::detail
