#include "orvexlib/thread/BusThread.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "orvexlib/bus/Settings.h"
#include "orvexlib/link/PlatformPort.h"
#include "platform/KeepLoaded.h"

namespace OrvexLib::BusThread {
namespace {

// The thread's stack: its steps use a few KiB; the platform library's calls
// get the rest.
constexpr std::size_t kStackBytes = 256 * 1024;

// Everything here lives for the whole process (never destroyed), so that a
// process ending with devices open, whose exit handler stops the thread,
// finds it all in place whatever static destructors ran before.
struct Shared {
  std::mutex lifecycle;
  std::mutex engineLock;
  PlatformPort port;
  Engine engine{port};
  Signal wakeUp;
  Signal updates;
  std::atomic<int> waiters{0};
  bool stopping = false;  // under wakeUp's lock
  bool woken = false;     // under wakeUp's lock
  bool running = false;   // under lifecycle
  pthread_t thread{};
};

Shared& shared() {
  static Shared* const instance = new Shared;
  return *instance;
}

std::size_t stackBytes() {
#ifdef PTHREAD_STACK_MIN
  // A call of sysconf (a long) in newer C libraries.
  return std::max(kStackBytes, static_cast<std::size_t>(PTHREAD_STACK_MIN));
#else
  return kStackBytes;
#endif
}

// Whether `priority` could be given to `thread`.
bool setPriority(pthread_t thread, int priority) {
#if defined(_WIN32)
  // No real-time scheduling on Windows' POSIX threads; normal is kept.
  (void)thread;
  return priority == 0;
#else
  sched_param parameters{};
  parameters.sched_priority = priority;
  return pthread_setschedparam(thread, priority > 0 ? SCHED_FIFO : SCHED_OTHER, &parameters) == 0;
#endif
}

void* run(void*) {
  Shared& s = shared();
#if defined(__linux__)
  // Named, so that tools (top -H, the benchmarks) find it.
  pthread_setname_np(pthread_self(), "OrvexLib bus");
#endif
  for (;;) {
    Engine::Step step{};
    {
      std::lock_guard lock(s.engineLock);
      step = s.engine.step(steadyMicros());
    }
    if (step.updated && s.waiters.load() > 0) s.updates.notify();
    bool stopping = false;
    s.wakeUp.waitUntil(step.next, [&] {
      stopping = s.stopping;
      return std::exchange(s.woken, false) || stopping;
    });
    if (stopping) break;
  }
  return nullptr;
}

// A process that ends with devices open: the thread stops before the
// platform library goes away, and the controllers' watchdogs stop the motors.
void stopAtExit() {
  std::lock_guard lock(shared().lifecycle);
#if defined(_WIN32)
  // A DLL's exit handlers run after the process has ended its other threads.
  shared().running = false;
#else
  stop();
#endif
}

}  // namespace

std::mutex& lifecycle() { return shared().lifecycle; }
std::mutex& engineLock() { return shared().engineLock; }
Engine& engine() { return shared().engine; }
Signal& updates() { return shared().updates; }
std::atomic<int>& waiters() { return shared().waiters; }
bool running() { return shared().running; }

bool start() {
  Shared& s = shared();
  if (s.running) return true;
  s.wakeUp.notify([&] {
    s.stopping = false;
    s.woken = false;
  });
  // The thread runs the library's code until the process ends: from now on
  // the library stays loaded, whatever handle to it is closed.
  Platform::keepLoaded();
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  int error = pthread_attr_setstacksize(&attributes, stackBytes());
  if (error == 0) error = pthread_create(&s.thread, &attributes, run, nullptr);
  pthread_attr_destroy(&attributes);
  if (error != 0) return false;
  s.running = true;
  // Given here rather than by the thread itself, so that every change of it
  // is made under the lifecycle lock, in order.
  const int priority = Settings::values().busPriority.load();
  if (priority > 0 && setPriority(s.thread, priority)) Settings::values().priorityInEffect.store(priority);
  static const bool registered = std::atexit(stopAtExit) == 0;
  (void)registered;
  return true;
}

void stop() {
  Shared& s = shared();
  if (!s.running) return;
  s.wakeUp.notify([&] { s.stopping = true; });
  pthread_join(s.thread, nullptr);
  s.running = false;
  Settings::values().priorityInEffect.store(0);
}

void wake() {
  Shared& s = shared();
  s.wakeUp.notify([&] { s.woken = true; });
}

bool applyPriority(int priority) {
  Shared& s = shared();
  if (!s.running) return true;
  if (!setPriority(s.thread, priority)) return false;
  Settings::values().priorityInEffect.store(priority);
  return true;
}

}  // namespace OrvexLib::BusThread
