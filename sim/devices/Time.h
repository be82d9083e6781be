// Time in the simulated devices: the platform's clock, in microseconds, read
// in every callback and control call (2026 HAL_GetFPGATime, 2027
// HAL_GetMonotonicTime; sim/devices/Connect2026.cpp, Connect2027.cpp). Nothing
// here runs on real time: with the platform's timing paused nothing
// advances, and a step advances everything by exactly the step.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace OrvexSim::detail {

using Micros = std::int64_t;

inline constexpr Micros kForever = std::numeric_limits<Micros>::max();
inline constexpr Micros kMicrosPerSecond = 1'000'000;

// The platform's time now.
Micros platformNow();

}  // namespace OrvexSim::detail
