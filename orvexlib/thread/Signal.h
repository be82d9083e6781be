// A wake-up between threads with a time limit on the steady clock: one
// thread waits until a deadline or until another notifies. Waits on the
// monotonic clock, which the robot's system time (set when the Driver
// Station connects) never moves, and needs nothing of the C library newer
// than the robot's (glibc 2.24: no pthread_cond_clockwait).
#pragma once

#include <cstdint>
#include <functional>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

// Microseconds on the steady (monotonic) clock.
Micros steadyMicros();

class Signal {
 public:
  Signal();
  ~Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Waits until `ready` holds (checked under the signal's lock), the
  // deadline (steadyMicros) passes or a notify() comes; whether `ready` held.
  bool waitUntil(Micros deadline, const std::function<bool()>& ready);

  // Wakes every waiter; `change` (if any) runs under the lock first.
  void notify(const std::function<void()>& change = {});

 private:
  struct State;
  State* state_;
};

}  // namespace OrvexLib
