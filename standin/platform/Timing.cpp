// The simulation's timing control: the clock's pause, restart and steps, and
// the step loop that runs the notifiers it passes, as WPILib's desktop
// simulation does (platform/HalSimTiming.h).
#include "standin/platform/Timing.h"

#include <cstdio>
#include <cstdlib>

#include "platform/HalSimCallbacks.h"
#include "standin/platform/Clock.h"
#include "standin/control/Export.h"
#include "standin/control/HalSim.h"

namespace HalSim::detail {

Timing& timing() {
  static auto* const instance = new Timing;
  return *instance;
}

namespace {

using Lock = std::unique_lock<std::mutex>;

// WPILib's simulation would wait for ever here; a test that would hang fails
// instead, well within the test's own time limit.
[[noreturn]] void giveUp(Timing& t, const std::vector<std::int32_t>& pending) {
  std::string names;
  for (const std::int32_t handle : pending) {
    names += (names.empty() ? "\"" : ", \"") + notifierName(t, handle) + "\"";
  }
  std::fprintf(stderr,
               "HALSIM_StepTiming: after %lld ms notifier %s is not done with its ring (its "
               "thread never waits again or never acknowledges): WPILib's simulation hangs here\n",
               static_cast<long long>(t.stepLimit.count()), names.c_str());
  std::fflush(stderr);
  std::abort();
}

// Waits until `pending()` names no notifier. Besides the notifications it
// looks again every millisecond (WPILib's simulation polls every second on
// 2026): a step in a test must not take longer than its threads need.
template <typename Pending>
void waitUntilDone(Timing& t, Lock& lock, Pending pending) {
  const auto limit = std::chrono::steady_clock::now() + t.stepLimit;
  for (auto left = pending(); !left.empty(); left = pending()) {
    if (std::chrono::steady_clock::now() > limit) giveUp(t, left);
    t.changed.wait_for(lock, std::chrono::milliseconds(1));
  }
}

std::vector<std::int32_t> notDone(Timing& t, const std::vector<Rung>& rung) {
  std::vector<std::int32_t> left;
  for (const Rung& one : rung) {
    if (!doneWithRing(t, one)) left.push_back(one.handle);
  }
  return left;
}

// Moves the clock alarm by alarm up to `target`, waiting after each ring for
// the threads it woke.
void stepTo(Timing& t, Lock& lock, std::uint64_t target) {
  for (;;) {
    const std::uint64_t now = platformMicros();
    const std::optional<std::uint64_t> next = nextAlarm(t);
    if (!next || *next > target) {
      if (target > now) advanceClock(target - now);
      break;
    }
    if (*next > now) advanceClock(*next - now);
    const std::vector<Rung> rung = ringDue(t);
    t.changed.notify_all();
    waitUntilDone(t, lock, [&] { return notDone(t, rung); });
  }
  // Waiters on real time see the clock ahead of the time they sleep to.
  t.changed.notify_all();
}

// A change of the clock other than a step's loop.
template <typename Change>
void moveClock(bool ring, Change change) {
  auto& t = timing();
  std::lock_guard lock(t.mutex);
  beforeClockMoves(t);
  change();
  afterClockMoved(t, ring);
}

}  // namespace

void stepTiming(std::uint64_t delta) {
  auto& t = timing();
  Lock lock(t.mutex);
  waitUntilDone(t, lock, [&] { return unsettledNotifiers(t); });
  if (delta == 0) return;
  beforeClockMoves(t);
  stepTo(t, lock, platformMicros() + delta);
}

void jumpClock(std::uint64_t micros) {
  moveClock(false, [&] { advanceClock(micros); });
}

void restartTiming() {
  moveClock(false, [] { restartClock(); });
}

}  // namespace HalSim::detail

using namespace HalSim::detail;

HAL_EXPORT void HALSIM_RestartTiming(void) { restartTiming(); }

HAL_EXPORT void HALSIM_PauseTiming(void) {
  auto& t = timing();
  std::lock_guard lock(t.mutex);
  beforeClockMoves(t);
  pauseClock();
}

HAL_EXPORT void HALSIM_ResumeTiming(void) {
  moveClock(false, [] { resumeClock(); });
}

HAL_EXPORT HAL_Bool HALSIM_IsTimingPaused(void) { return clockPaused() ? 1 : 0; }

HAL_EXPORT void HALSIM_StepTiming(uint64_t delta) { stepTiming(delta); }

HAL_EXPORT void HALSIM_StepTimingAsync(uint64_t delta) {
  moveClock(true, [&] { advanceClock(delta); });
}
