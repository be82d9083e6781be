// Time in the library: signed 64-bit microseconds.
#pragma once

#include <cstdint>

namespace OrvexLib {

using Micros = std::int64_t;

constexpr Micros kMicrosPerMs = 1000;

}  // namespace OrvexLib
