// A thread of the library that does its work step by step: each step says
// when the next is due, and the thread sleeps until then (Sleeper.h) or
// until woken. Started and stopped under the caller's lock.
#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>

#include "orvexlib/thread/Sleeper.h"

namespace OrvexLib {

class Worker {
 public:
  // What a step does; returns when the next is due (the platform's clock).
  using Step = std::function<Micros()>;

  // Starts the thread unless it runs; false if it could not start (the
  // platform's status of its notifier in `status`, 0 when the system refused
  // the thread).
  bool start(const char* name, Step step, std::int32_t& status);
  // Ends the thread and waits for it, if it runs, at most `patience` (real
  // time): a thread stuck in a platform call that does not return (an I2C
  // transfer on a hung bus) is left to end by itself when it does; false
  // then, and this worker may not be started again.
  bool stop(Micros patience);
  void wake() { sleeper_.wake(); }
  bool running() const { return running_; }
  pthread_t thread() const { return thread_; }

 private:
  static void* run(void* self);

  Step step_;
  Sleeper sleeper_;
  std::atomic<bool> ended_{false};
  Signal endedSignal_;
  const char* name_ = "";
  bool running_ = false;
  pthread_t thread_{};
};

}  // namespace OrvexLib
