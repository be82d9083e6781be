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
  const bool alive = waitAlarm(alarm_);
  woken_ = false;
  return alive && !stopped_.load();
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
