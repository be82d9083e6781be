// Time in the simulated devices: the platform's clock, in microseconds, read
// in every callback and control call (Platform::nowMicros(): 2026
// HAL_GetFPGATime, 2027 HAL_GetMonotonicTime). Nothing here runs on real
// time: with the platform's timing paused nothing advances, and a step
// advances everything by exactly the step.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace OrvexSim::detail {

using Micros = std::int64_t;

inline constexpr Micros kForever = std::numeric_limits<Micros>::max();
inline constexpr Micros kMicrosPerSecond = 1'000'000;

// The devices' time now: the platform's, except that it never goes back. A
// simulation that restarts its timing (HALSIM_RestartTiming: the clock to 0)
// would leave every queue and grid kept on the old clock in the future; the
// devices' clock goes on from where it stood instead.
Micros platformNow();

// A time of the devices' clock on the platform's, for a receive's stamp (0
// for one before the platform's clock last went back).
Micros onPlatformClock(Micros devicesTime);

}  // namespace OrvexSim::detail
