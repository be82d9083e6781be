#include "orvexlib/thread/Sleeper.h"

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
  armAlarm(alarm_, deadline);
  // A wake that came before the alarm was armed is not lost: armAlarm may
  // have replaced the one it set (2026), so it is taken here.
  if (woken_.exchange(false) || stopped_.load()) return !stopped_.load();
  if (!waitAlarm(alarm_) && !stopped_.load() && ++deadWaits_ >= kMostDeadWaits) {
    // The platform ended the notifier itself (only a stop of ours should):
    // sleep on the monotonic clock from now on rather than spin.
    onAlarm_ = false;
  } else {
    deadWaits_ = 0;
  }
  woken_ = false;
  // A wait that says "stopped" when the alarm was not (a ring at time 0 of a
  // simulation's clock reads so) is a ring like another.
  return !stopped_.load();
}

void Sleeper::wake() {
  woken_ = true;
  if (!onAlarm_) {
    signal_.notify();
  } else {
    wakeAlarm(alarm_);
  }
}

void Sleeper::stop() {
  stopped_ = true;
  wake();
}

void Sleeper::close() {
  if (onAlarm_) closeAlarm(alarm_);
  onAlarm_ = false;
}

}  // namespace OrvexLib
