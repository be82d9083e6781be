// How a library thread sleeps until a time of the platform's clock, or until
// another thread wakes it. On the robot, and on any platform that is not a
// simulation, on the system's monotonic clock, which the platform's runs
// with. In a desktop simulation on the platform's own notifier, so that the
// simulation's timing drives it: paused, it sleeps; each step of it wakes
// the thread at exactly the times the step passes, and the step returns
// once the thread sleeps again.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "orvexlib/devices/Micros.h"
#include "orvexlib/link/Alarm.h"
#include "orvexlib/thread/Signal.h"

namespace OrvexLib {

class Sleeper {
 public:
  // Makes it ready, named for the simulation's list of notifiers; false (the
  // platform's status in `status`) when the simulation has no notifier to
  // give.
  bool open(const char* name, std::int32_t& status);
  // Sleeps until `deadline` (the platform's clock) or a wake(); false once
  // stopped.
  bool sleepUntil(Micros deadline);
  // Ends the sleep in progress, or the next one, from any thread.
  void wake();
  // Makes this and every later sleepUntil() return false (frees the
  // notifier, whose wait then returns at once).
  void stop();
  // Forgets the notifier, once the sleeping thread has ended.
  void close();

 private:
  // Waits in a row that said the notifier had ended, before it is given up.
  static constexpr int kMostDeadWaits = 100;

  std::atomic<bool> onAlarm_{false};
  int deadWaits_ = 0;
  std::atomic<bool> woken_{false};
  std::atomic<bool> stopped_{false};
  AlarmHandle alarm_;
  // On the notifier: a wake and the sleeper's arming one at a time, so that
  // neither replaces the other's alarm.
  std::mutex arming_;
  Signal signal_;
};

}  // namespace OrvexLib
