// The simulated platform's notifiers and the steps of its clock, shared by
// both generations: one lock and one condition over every notifier (each
// generation's, standin/platform/Notifiers2026.cpp, Notifiers2027.cpp) and
// every waiter, and the step loop (standin/platform/Timing.cpp) that drives them
// as WPILib's desktop simulation does. The clock itself is
// standin/platform/Clock.h; it is changed only under this lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace HalSim::detail {

struct Timing {
  static constexpr std::chrono::milliseconds kDefaultStepLimit{60'000};

  std::mutex mutex;
  // Notified on every change a waiter or a step may wait for.
  std::condition_variable changed;
  // Handles of notifiers (and, on 2027, events) count up from 1 and are
  // never used twice, so that a handle destroyed stays one no object has.
  std::int32_t lastHandle = 0;
  // Where the platform took up alarms again after a pause, a restart, a jump
  // of the clock or an asynchronous step: 2027 handles alarms due before it
  // late, then.
  std::uint64_t resumedAt = 0;
  // How long a step waits for a notifier's thread before it gives up.
  std::chrono::milliseconds stepLimit = kDefaultStepLimit;
};

// Never destroyed: waiters may wait until the process ends.
Timing& timing();

// HALSIM_StepTiming.
void stepTiming(std::uint64_t delta);
// The clock moves `micros` forward without a step: no notifier's thread is
// woken or waited for (what a process the system starved sees).
void jumpClock(std::uint64_t micros);
// HALSIM_RestartTiming.
void restartTiming();

// What each generation's notifiers give the step loop and the clock's
// controls. Call each with the timing's lock held.

// A notifier a step rang, and how many waits its thread had entered then.
struct Rung {
  std::int32_t handle;
  std::uint64_t waitsBefore;
};
// The notifiers whose thread is not done with its last ring (2026: not
// inside its wait; 2027: not acknowledged).
std::vector<std::int32_t> unsettledNotifiers(Timing& t);
// The earliest alarm a step would ring.
std::optional<std::uint64_t> nextAlarm(Timing& t);
// Rings every notifier whose alarm is due at the clock's time now.
std::vector<Rung> ringDue(Timing& t);
// Whether the thread of one rung is done with its ring.
bool doneWithRing(Timing& t, const Rung& rung);
// The name a notifier was given, for a step that gives up.
std::string notifierName(Timing& t, std::int32_t handle);
// Before the clock pauses or moves other than by a step's loop: 2027 hands
// out what came due until now.
void beforeClockMoves(Timing& t);
// After it resumed or moved: lets the waiters see it; `ring` (an
// asynchronous step) rings what came due even while paused.
void afterClockMoved(Timing& t, bool ring);

}  // namespace HalSim::detail
