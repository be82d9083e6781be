#include "orvexlib/thread/Worker.h"

#include "platform/ThreadStack.h"

namespace OrvexLib {
namespace {

// A thread's stack: its steps use a few KiB; the platform library's calls
// get the rest.
constexpr std::size_t kStackBytes = 256 * 1024;

}  // namespace

void* Worker::run(void* self) {
  Worker& worker = *static_cast<Worker*>(self);
#if defined(__linux__)
  // Named, so that tools (top -H, the benchmarks) find it.
  pthread_setname_np(pthread_self(), worker.name_);
#endif
  // It sleeps first, its first alarm at once: in a paused simulation its
  // first step then comes with the simulation's next one, like every other.
  for (Micros next = 0; worker.sleeper_.sleepUntil(next);) next = worker.step_();
  worker.endedSignal_.notify([&] { worker.ended_ = true; });
  return nullptr;
}

bool Worker::start(const char* name, Step step, std::int32_t& status) {
  status = 0;
  if (running_) return true;
  name_ = name;
  step_ = std::move(step);
  if (!sleeper_.open(name, status)) return false;
  ended_ = false;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    sleeper_.close();
    return false;
  }
  int error = pthread_attr_setstacksize(&attributes, Platform::threadStackBytes(kStackBytes));
  if (error == 0) error = pthread_create(&thread_, &attributes, run, this);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    sleeper_.close();
    return false;
  }
  running_ = true;
  return true;
}

bool Worker::stop(Micros patience) {
  if (!running_) return true;
  sleeper_.stop();
  const Micros until = steadyMicros() + patience;
  while (!ended_.load() && steadyMicros() < until) {
    endedSignal_.waitUntil(until, [&] { return ended_.load(); });
  }
  running_ = false;
  if (!ended_.load()) {
    pthread_detach(thread_);
    return false;
  }
  pthread_join(thread_, nullptr);
  sleeper_.close();
  return true;
}

}  // namespace OrvexLib
