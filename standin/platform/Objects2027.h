// The 2027 platform's signal objects, simulated: its notifiers and wpiutil's
// events, one table under the timing's lock (standin/platform/Timing.h), since a
// thread waits on both at once (standin/platform/Waits2027.cpp). A handle that is
// no longer in the table was destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "standin/platform/Clock.h"
#include "standin/platform/Timing.h"

namespace HalSim::detail {

struct Notifier2027 {
  std::string name;
  std::optional<std::uint64_t> due;  // the next alarm, if any
  std::uint64_t interval = 0;        // between alarms; 0 for one
  std::uint64_t armedAt = 0;         // when the alarm was set
  bool acknowledged = true;          // its last ring was
  std::int32_t overrun = 0;
};

struct SignalObject {
  bool signalled = false;
  bool manualReset = false;
  std::optional<Notifier2027> notifier;  // none for an event
};

// Call with the timing's lock held.
std::map<std::int32_t, SignalObject>& signalObjects();

// Hands a notifier the rings that came due by `now`, as the platform's
// notifier thread would have at their times (late only where it was not
// running: paused, or its clock jumped).
void ringUntil(Timing& t, SignalObject& object, std::uint64_t now);

// ringUntil the clock's time now, if it runs: paused, the platform hands out
// no ring but a step's.
void catchUp(Timing& t, SignalObject& object);

// When a waiter on `object` must look again (real time), if the clock runs
// and the object has an alarm to come.
std::optional<RealTime> nextLook(const SignalObject& object);

}  // namespace HalSim::detail
