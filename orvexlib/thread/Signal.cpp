#include "orvexlib/thread/Signal.h"

#include <chrono>

#if defined(_WIN32)
#include <condition_variable>
#include <mutex>
#else
#include <pthread.h>
#include <time.h>
#endif

namespace OrvexLib {

Micros steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

#if defined(_WIN32)

// MinGW's C++ library waits on the steady clock through the system clock,
// and Windows' system time does not jump as the robot's does.
struct Signal::State {
  std::mutex mutex;
  std::condition_variable changed;
};

Signal::Signal() : state_(new State) {}
Signal::~Signal() { delete state_; }

bool Signal::waitUntil(Micros deadline, const std::function<bool()>& ready) {
  std::unique_lock lock(state_->mutex);
  if (ready && ready()) return true;
  const auto until = std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline));
  state_->changed.wait_until(lock, until);
  // One wait, no loop: any wake-up, even a spurious one, ends the call, and an empty `ready` gives
  // false.
  return ready && ready();
}

void Signal::notify(const std::function<void()>& change) {
  {
    std::lock_guard lock(state_->mutex);
    if (change) change();
  }
  state_->changed.notify_all();
}

#else

// steady_clock is CLOCK_MONOTONIC on Linux. macOS has no clock for a
// condition variable: its wait is given the time left, which no change of the
// system's time moves.
struct Signal::State {
  pthread_mutex_t mutex;
  pthread_cond_t changed;
};

Signal::Signal() : state_(new State) {
  pthread_mutex_init(&state_->mutex, nullptr);
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
#if !defined(__APPLE__)
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
#endif
  pthread_cond_init(&state_->changed, &attributes);
  pthread_condattr_destroy(&attributes);
}

Signal::~Signal() {
  pthread_cond_destroy(&state_->changed);
  pthread_mutex_destroy(&state_->mutex);
  delete state_;
}

bool Signal::waitUntil(Micros deadline, const std::function<bool()>& ready) {
  pthread_mutex_lock(&state_->mutex);
  bool done = ready && ready();
  if (!done) {
#if defined(__APPLE__)
    const Micros left = deadline > steadyMicros() ? deadline - steadyMicros() : 0;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(left / 1000000);
    wait.tv_nsec = static_cast<long>((left % 1000000) * 1000);
    pthread_cond_timedwait_relative_np(&state_->changed, &state_->mutex, &wait);
#else
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / 1000000);
    until.tv_nsec = static_cast<long>((deadline % 1000000) * 1000);
    pthread_cond_timedwait(&state_->changed, &state_->mutex, &until);
#endif
    done = ready && ready();
  }
  pthread_mutex_unlock(&state_->mutex);
  return done;
}

void Signal::notify(const std::function<void()>& change) {
  pthread_mutex_lock(&state_->mutex);
  if (change) change();
  pthread_mutex_unlock(&state_->mutex);
  pthread_cond_broadcast(&state_->changed);
}

#endif

}  // namespace OrvexLib
