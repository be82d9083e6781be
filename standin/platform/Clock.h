// The simulated platform's clock, as WPILib's desktop simulation keeps it:
// the real time (or, paused, the time of the pause) plus every step, less the
// time of the last restart, in microseconds. Behind HAL_GetFPGATime (2026),
// HAL_GetMonotonicTime (2027) and the CAN stamps. Each call is atomic; the
// notifiers (standin/platform/Timing.h) change it under their lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace HalSim::detail {

using RealTime = std::chrono::steady_clock::time_point;

// Microseconds on the platform's clock.
std::uint64_t platformMicros();

bool clockPaused();
void pauseClock();
// Goes on from the frozen value.
void resumeClock();
// Moves the clock `micros` forward, paused or not.
void advanceClock(std::uint64_t micros);
// The clock reads 0 now (and runs or stays paused as it did).
void restartClock();

// When the clock reaches `micros` in real time, if it runs (at once for a time
// already past); none while it is paused.
std::optional<RealTime> realTimeAt(std::uint64_t micros);

}  // namespace HalSim::detail
