// The bus thread's work, apart from the thread: the heartbeats of every open
// controller, the exchanges of the readings callers read, the controllers'
// periodic frames, their health and the bus's planned load. Driven by
// step() with the platform's time; every I/O goes through a Port, so that
// the tests run it on a simulated bus in simulated time. Not thread-safe:
// the caller serialises step(), add() and remove().
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "orvexlib/bus/Budget.h"
#include "orvexlib/bus/Port.h"
#include "orvexlib/bus/Schedule.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {

class Engine {
 public:
  explicit Engine(Port& port) : port_(port) {}

  // A controller just opened, in slot `index` (its cells reset), with the
  // CAN handle of its periodic frames: its first heartbeat goes out now (at
  // the next step if the platform or the transmit queue refuses it).
  void add(int index, std::int32_t canHandle, Micros now);
  // No more heartbeats or polls for it.
  void remove(int index);
  bool empty() const { return devices_.empty(); }

  struct Step {
    Micros next;   // when step() is next due, on the platform's clock
    bool updated;  // whether a reading took a reply
  };
  // Does what is due at `now`, the platform's clock.
  Step step(Micros now);

  // For the tests.
  const std::vector<Schedule>& devices() const { return devices_; }
  const LoadFigures& figures() const { return figures_; }

 private:
  void restart(Micros now);
  void sendFirstBeat(Schedule& device, Micros now);
  void startClock(Micros now);
  void beat(Micros now);
  void sendBeats(Micros now, bool first);
  void replan(Micros now);
  void keepCycles(Micros now);
  void service(Schedule& device, Micros now);
  Micros nextWakeUp(Micros now) const;

  Port& port_;
  std::vector<Schedule> devices_;
  Micros origin_ = 0;  // of the heartbeats' grid, and the tick grid
  Micros nextBeat_ = 0;
  Micros nextPlan_ = 0;
  Micros lastStep_ = 0;
  std::uint64_t beats_ = 0;
  std::uint32_t beatApi_ = 0;  // the heartbeat of the beats going out
  bool beatsWaiting_ = false;  // some are not out yet
  Micros beatsDueBy_ = 0;      // when they go before anything else
  Pacer pacer_;
  std::vector<Micros> events_;  // each lane's next event, at a step
  bool planDirty_ = true;
  Cycles cycles_{};
  LoadFigures figures_;
  bool updated_ = false;
};

}  // namespace OrvexLib
