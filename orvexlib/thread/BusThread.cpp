#include "orvexlib/thread/BusThread.h"

#include <pthread.h>

#include <cstdlib>
#include <vector>

#include "orvexlib/devices/Settings.h"
#include "orvexlib/link/Clock.h"
#include "orvexlib/link/PlatformPort.h"
#include "orvexlib/thread/Priority.h"
#include "orvexlib/thread/Worker.h"
#include "platform/KeepLoaded.h"

namespace OrvexLib::BusThread {
namespace {

// Everything here lives for the whole process (never destroyed), so that a
// process ending with devices open, whose exit handler stops the threads,
// finds it all in place whatever static destructors ran before.
struct Shared {
  std::mutex lifecycle;
  std::mutex engineLock;
  PlatformPort port;
  PlatformBoardPort boardPort;
  Engine engine{port};
  BoardEngine boards{boardPort};
  // Replaced when one is left stuck in a platform call: kept, never freed
  // (its thread may still end and touch it).
  Worker* bus = new Worker;
  Worker* board = new Worker;
  std::vector<Worker*> abandoned;
  Signal updates;
  std::atomic<int> waiters{0};
  std::atomic<bool> forked{false};
};

Shared& shared() {
  static Shared* const instance = new Shared;
  return *instance;
}

Micros busStep() {
  Shared& s = shared();
  Engine::Step step{};
  {
    std::lock_guard lock(s.engineLock);
    noteClocks();
    step = s.engine.step(platformMicros());
  }
  if (step.updated && s.waiters.load() > 0) s.updates.notify();
  return step.next;
}

Micros boardStep() {
  Shared& s = shared();
  // No lock: the board engine is this thread's, and a transfer that hangs
  // must hold up no open or close. The clocks noted here too: a program may
  // have boards and no controller, so no bus thread.
  noteClocks();
  const BoardEngine::Step step = s.boards.step(platformMicros());
  if (step.updated && s.waiters.load() > 0) s.updates.notify();
  return step.next;
}

// A process that ends with devices open: the threads stop before the
// platform library goes away, and the controllers' watchdogs stop the motors.
void stopAtExit() {
  std::lock_guard lock(shared().lifecycle);
#if !defined(_WIN32)
  // (A DLL's exit handlers run after the process has ended its other threads.)
  stopBus();
  stopBoards();
#endif
}

// A child of fork() has none of the parent's threads, the platform's
// included: what the parent's library ran cannot run in it.
[[maybe_unused]] void inChild() {
  Shared& s = shared();
  if (s.bus->running() || s.board->running()) s.forked = true;
}

void registerHandlers() {
  static const bool registered = [] {
    std::atexit(stopAtExit);
#if !defined(_WIN32)
    pthread_atfork(nullptr, nullptr, inChild);
#endif
    return true;
  }();
  (void)registered;
}

// A thread that does not end within this of its stop is stuck in a platform
// call: the close returns, and the thread ends when the call does.
constexpr Micros kStopPatience = 1000 * kMicrosPerMs;

Started start(Worker& worker, const char* name, Worker::Step step, bool prioritised,
              std::int32_t& status) {
  status = 0;
  if (shared().forked) return Started::Forked;
  if (worker.running()) return Started::Running;
  registerHandlers();
  // The thread runs the library's code until the process ends: from now on
  // the library stays loaded, whatever handle to it is closed.
  Platform::keepLoaded();
  noteClocks();
  if (!worker.start(name, std::move(step), status)) return Started::NoThread;
  if (!prioritised) return Started::Running;
  // Given here rather than by the thread itself, so that every change of it
  // is made under the lifecycle lock, in order.
  const int priority = Settings::values().busPriority.load();
  if (priority > 0 && !setPriority(worker.thread(), priority)) {
    worker.stop(kStopPatience);
    return Started::PriorityRefused;
  }
  Settings::values().priorityInEffect.store(priority);
  return Started::Running;
}

}  // namespace

std::mutex& lifecycle() { return shared().lifecycle; }
std::mutex& engineLock() { return shared().engineLock; }
Engine& engine() { return shared().engine; }
BoardEngine& boards() { return shared().boards; }
Signal& updates() { return shared().updates; }
std::atomic<int>& waiters() { return shared().waiters; }
bool forked() { return shared().forked; }

Started startBus(std::int32_t& status) {
  return start(*shared().bus, "OrvexLib bus", busStep, true, status);
}

Started startBoards(std::int32_t& status) {
  return start(*shared().board, "OrvexLib board", boardStep, false, status);
}

void stop(Worker*& worker) {
  if (worker->stop(kStopPatience)) return;
  shared().abandoned.push_back(worker);
  worker = new Worker;
}

void stopBus() {
  stop(shared().bus);
  Settings::values().priorityInEffect.store(0);
}

void stopBoards() { stop(shared().board); }

void wakeBus() { shared().bus->wake(); }
void wakeBoards() { shared().board->wake(); }

bool applyPriority(int priority) {
  Worker& bus = *shared().bus;
  if (!bus.running()) return priorityPermitted(priority);
  if (!setPriority(bus.thread(), priority)) return false;
  Settings::values().priorityInEffect.store(priority);
  return true;
}

}  // namespace OrvexLib::BusThread
