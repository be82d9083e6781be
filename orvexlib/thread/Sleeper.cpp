#include "orvexlib/thread/Sleeper.h"

#include <algorithm>

#include "orvexlib/link/Clock.h"

namespace OrvexLib {

bool Sleeper::open(const char* name, std::int32_t& status) {
  woken_ = false;
  stopped_ = false;
  status = 0;
  onAlarm_ = simulatedPlatform();
  if (!onAlarm_) return true;
  return openAlarm(alarm_, name, status);
}

bool Sleeper::sleepUntil(Micros deadline) {
  if (!onAlarm_) {
    // The platform's clock runs with the monotonic one: sleep as long on it.
    const Micros until = steadyMicros() + (deadline - platformMicros());
    signal_.waitUntil(until, [&] { return woken_.exchange(false) || stopped_.load(); });
    return !stopped_.load();
  }
  // A wake goes through the alarm too, never around it: the simulation's
  // steps wait for a thread's ring, not for a thread that went on without
  // one. Nothing here reads the clock once the alarm is armed: the arming
  // acknowledges the last ring, and the step moves the clock on from it.
  {
    std::lock_guard lock(arming_);
    if (stopped_.load()) return false;
    const Micros soonest = soonestAlarm();
    armAlarm(alarm_, woken_.load() ? soonest : std::max(deadline, soonest));
  }
  if (!waitAlarm(alarm_) && !stopped_.load() && ++deadWaits_ >= kMostDeadWaits) {
    // The platform ended the notifier itself (only a stop of ours should):
    // sleep on the monotonic clock from now on rather than spin.
    onAlarm_ = false;
  } else {
    deadWaits_ = 0;
  }
  // What woke before the ring is seen by the work that follows it.
  woken_ = false;
  // A wait that says "stopped" when the alarm was not (a ring at time 0 of a
  // simulation's clock reads so) is a ring like another.
  return !stopped_.load();
}

void Sleeper::wake() {
  if (!onAlarm_) {
    woken_ = true;
    signal_.notify();
    return;
  }
  std::lock_guard lock(arming_);
  woken_ = true;
  if (!stopped_.load()) wakeAlarm(alarm_);
}

// On the notifier, by destroying it: a paused simulation rings no alarm
// (not even one armed for now) until its next step, but a destroyed
// notifier's wait returns at once.
void Sleeper::stop() {
  if (!onAlarm_) {
    stopped_ = true;
    signal_.notify();
    return;
  }
  std::lock_guard lock(arming_);
  stopped_ = true;
  destroyAlarm(alarm_);
}

void Sleeper::close() {
  onAlarm_ = false;
  alarm_ = {};
}

}  // namespace OrvexLib
