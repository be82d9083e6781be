// Time in the library: signed 64-bit microseconds.
#pragma once

#include <cstdint>
#include <limits>

namespace OrvexLib {

using Micros = std::int64_t;

constexpr Micros kMicrosPerMs = 1000;

// A time that has not come yet: before every clock reading (a simulation's
// clock reads 0 at its start).
constexpr Micros kNever = std::numeric_limits<Micros>::min();

}  // namespace OrvexLib
