// The engine's times: what the protocol fixes (the heartbeat period, the
// periodic frames' period) and how the engine looks for what it awaits.
#pragma once

#include <chrono>

#include "orvexlib/devices/Micros.h"
#include "protocol/Heartbeat.h"
#include "protocol/Models.h"

namespace OrvexLib {

// Heartbeats go out on this period, on absolute deadlines.
constexpr Micros kHeartbeatPeriod =
    std::chrono::duration_cast<std::chrono::microseconds>(Orvex::kHeartbeatPeriod).count();

// A controller's periodic frames come this often; they are
// looked at that often, a look made up to kLatestEarly early or put off by up
// to kLatestSlack to share a wake-up the exchanges make anyway.
constexpr Micros kLatestPeriod =
    std::chrono::duration_cast<std::chrono::microseconds>(Orvex::kPeriodicFramePeriod).count();
constexpr Micros kLatestEarly = 5 * kMicrosPerMs;
constexpr Micros kLatestSlack = 10 * kMicrosPerMs;

// Every time the engine acts falls on this grid, locked to the heartbeats'
// (which it divides, as it divides the models' pauses): devices whose work
// falls due close together are served in one wake-up.
constexpr Micros kTick = 500;

constexpr bool tickDividesEveryPeriod() {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    if (std::chrono::duration_cast<std::chrono::microseconds>(row.pause).count() % kTick != 0) return false;
  }
  return kHeartbeatPeriod % kTick == 0 && kLatestPeriod % kTick == 0;
}
static_assert(tickDividesEveryPeriod(), "a model's pause or a period off the engine's tick grid");

// A wake-up also takes what falls due this soon after it (put off by at
// most this much), so that lanes a little apart share one.
constexpr Micros kGathering = 1 * kMicrosPerMs;

// A reply not there at its first look is looked for again this often until
// its wait ends.
constexpr Micros kLookStep = 1 * kMicrosPerMs;

// After an exchange whose reply did not come in time, its lane waits until
// no frame with its reply identifier has come for this long before its
// next request: a late reply of any delay up to then is seen, and never
// taken for the next request.
constexpr Micros kQuietAfterMiss = 200 * kMicrosPerMs;

// The longest the engine learns to wait for a late controller past its
// pause.
constexpr Micros kMostLateness = 1000 * kMicrosPerMs;

// A send that finds its lane's cycle point this close ahead waits for it,
// so that devices a little out of step come into step.
constexpr Micros kJoinCycle = kTick;

// How long the health the engine writes holds: a thread that has not
// looked again by then has missed a heartbeat.
constexpr Micros kHealthHolds = kHeartbeatPeriod + 50 * kMicrosPerMs;

// The time of `t` on the grid of `origin`, rounded up.
constexpr Micros onGrid(Micros t, Micros origin, Micros step) {
  if (t <= origin) return origin - (origin - t) / step * step;
  return origin + (t - origin + step - 1) / step * step;
}

}  // namespace OrvexLib
