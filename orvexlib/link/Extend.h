// A counter that wraps at 2^Bits (the 2026 platform's 32-bit millisecond CAN
// time base), extended to 64 bits: each count read is placed nearest the
// last one seen, no further from it than half a wrap.
#pragma once

#include <cstdint>

namespace OrvexLib {

template <int Bits>
constexpr std::uint64_t extendFrom(std::uint64_t recent, std::uint64_t ticks) {
  if constexpr (Bits >= 64) {
    return ticks;
  } else {
    if (recent == 0) return ticks;  // the first look
    constexpr std::uint64_t mask = (std::uint64_t{1} << Bits) - 1;
    constexpr std::uint64_t half = std::uint64_t{1} << (Bits - 1);
    const std::uint64_t step = (ticks - recent) & mask;  // forward distance, wrapping
    return step < half ? recent + step : recent - ((recent - ticks) & mask);
  }
}

}  // namespace OrvexLib
