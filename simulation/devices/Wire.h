// The simulated CAN wire: a 1 Mbit/s bus shared by the robot controller and
// the simulated controllers, on the platform's clock. Each frame takes its
// bit time; frames wait in their node's queue (the robot controller's holds
// Orvex::kRobotTransmitQueue), the lowest identifier among those waiting wins each
// arbitration, and a frame once started is never pre-empted. A receiver sees
// a frame when it has crossed.
//
// The wire is worked out lazily: advanceTo(now) runs every arbitration that
// starts before `now` and hands over every frame that has crossed by then,
// in time order, so the same calls at the same platform times give the same
// traffic. Its cost is a few map operations per frame that crosses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "protocol/Wire.h"
#include "simulation/devices/Time.h"

namespace OrvexSim::detail {

using WireBytes = std::array<std::uint8_t, 8>;

// Who sent a frame: the robot controller, or the controller at a device number.
inline constexpr int kRobotNode = -1;

struct WireFrame {
  std::uint32_t identifier = 0;
  WireBytes data{};
  std::uint8_t length = 8;
  int source = kRobotNode;
  bool periodic = false;  // a controller's periodic frame: a newer one replaces it unsent
  Micros sentAt = 0;      // when it was sent into its node's queue
};

// What the wire did, as the platform's CAN status reports it.
struct WireStatus {
  double utilisation = 0.0;  // fraction of the last second the wire was busy, 0 to 1
  std::uint32_t transmitFull = 0;  // sends refused for a full robot-controller queue
};

// What happens at the wire's ends, called from advanceTo in time order.
class WireEnds {
 public:
  // A robot-controller frame has reached the controllers at `at`.
  virtual void toControllers(const WireFrame& frame, Micros at) = 0;
  // A controller's frame has reached the robot controller at `at`.
  virtual void toRobot(const WireFrame& frame, Micros at) = 0;
  // The timer of controller `deviceNumber` has come due at `at`.
  virtual void due(int deviceNumber, Micros at) = 0;

 protected:
  ~WireEnds() = default;
};

class Wire {
 public:
  // Runs the wire up to `now` (a time before the last is taken as the last).
  void advanceTo(Micros now, WireEnds& ends);

  // Queues a robot-controller frame sent at `now` (after advanceTo(now));
  // false, and nothing queued, when the queue is full.
  bool sendFromRobot(const WireFrame& frame, Micros now);
  // Queues a controller's frame, ready to send at `readyAt` (not before the
  // wire's present time). A periodic frame replaces one of its identifier
  // still waiting.
  void sendFromController(const WireFrame& frame, Micros readyAt);

  // Has ends.due(deviceNumber, at) called at `at`, replacing its earlier timer.
  void setTimer(int deviceNumber, Micros at);
  // Forgets every frame and the timer of controller `deviceNumber`.
  void forget(int deviceNumber);

  // Off, every frame crosses the moment it is ready and the bus is never busy.
  void setModelled(bool modelled) { modelled_ = modelled; }
  bool modelled() const { return modelled_; }

  WireStatus status(Micros now);
  // How long `frame` takes to cross: its bit time, or 0 unmodelled.
  Micros frameTime(const WireFrame& frame) const;
  // Back to an idle, empty wire at time 0, the switch as it was.
  void clear();

 private:
  struct Waiting {
    Micros readyAt;
    WireFrame frame;
  };
  using Order = std::pair<std::uint32_t, std::uint64_t>;  // identifier, then first come
  using Due = std::pair<Micros, std::uint64_t>;

  bool startNext(Micros now);
  void noteBusy(Micros start, Micros end);

  bool modelled_ = true;
  Micros clock_ = 0;    // every event up to here is done
  Micros freeAt_ = 0;   // the bus is idle from here
  std::uint64_t sequence_ = 0;
  std::deque<Waiting> robot_;                        // the robot controller's queue
  std::map<Due, WireFrame> upcoming_;                // controllers' frames not yet ready
  std::map<Order, WireFrame> ready_;                 // controllers' frames ready to send
  Micros readySince_ = 0;                            // the earliest ready time in ready_
  std::map<std::uint32_t, Order> periodicWaiting_;   // a periodic frame's place in ready_
  std::set<std::pair<Micros, int>> timers_;
  std::map<int, Micros> timerOf_;
  std::optional<std::pair<WireFrame, Micros>> crossing_;  // the frame on the wire, its end
  std::deque<std::pair<Micros, Micros>> busy_;            // the last second's transmissions
  std::uint32_t transmitFull_ = 0;
};

}  // namespace OrvexSim::detail
