// The bus thread's work, apart from the thread: the heartbeats of every open
// controller, the rounds of polls of every open device, the board's
// conversions. Driven by step() with the time; every I/O goes through a
// Port, so that the tests run it on a simulated bus in simulated time. Not
// thread-safe: the caller serialises step(), add() and remove().
#pragma once

#include <cstdint>
#include <vector>

#include "orvexlib/bus/Schedule.h"
#include "orvexlib/link/Port.h"

namespace OrvexLib {

// Heartbeats go out on this period, on absolute deadlines.
constexpr Micros kHeartbeatPeriod = 100 * kMicrosPerMs;

// The four-channel controller's periodic frames are looked at this often,
// the period of its encoder frames.
constexpr Micros kLatestPeriod = 20 * kMicrosPerMs;

// A step also does what falls due this soon after the earliest of its work.
constexpr Micros kGathering = 300;

// The board's conversion runs this long between its configuration write and
// its read.
constexpr Micros kConversionPause = 1 * kMicrosPerMs;

class Engine {
 public:
  explicit Engine(Port& port) : port_(port) {}

  // A device just opened, in slot `index` (its cells reset): its first
  // heartbeat goes out at the next step. `canHandle` is a controller's.
  void add(int index, std::int32_t canHandle, Micros now);
  // No more heartbeats, polls or conversions for it.
  void remove(int index);
  bool empty() const { return devices_.empty(); }

  struct Step {
    Micros next;   // when step() is next due
    bool updated;  // whether a reading took a reply
  };
  // Does what is due at `now` (a steady clock, microseconds).
  Step step(Micros now);

  // For the tests.
  const std::vector<Schedule>& devices() const { return devices_; }

 private:
  void beat(Micros now);
  Micros service(Schedule& device, Micros now);

  Port& port_;
  std::vector<Schedule> devices_;
  std::vector<Micros> events_;  // the next event of each device, at a step
  Micros nextBeat_ = 0;
  bool updated_ = false;
};

}  // namespace OrvexLib
