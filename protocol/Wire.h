// The CAN bus the controllers and the robot controller share: 1 Mbit/s (a
// bit a microsecond), extended identifiers. What a frame costs the bus and
// how many the robot controller holds unsent, for the device API's budget
// and pacing, the simulated wire and the benchmarks' floors alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/Catalogue.h"

namespace Orvex {

// The bits of an extended-identifier frame of `dataBytes` bytes before
// stuffing: 67 + 8n, the interframe space included.
constexpr std::int64_t framedBits(std::size_t dataBytes) {
  return 67 + 8 * static_cast<std::int64_t>(dataBytes);
}

// The time of that frame on the wire, in microseconds, stuffed at its worst:
// a stuff bit for every 4 of the 54 + 8n exposed bits after the first.
constexpr std::int64_t frameMicros(std::size_t dataBytes) {
  const auto n = static_cast<std::int64_t>(dataBytes);
  return framedBits(dataBytes) + (54 + 8 * n - 1) / 4;
}

// A frame of every message's length, the longest: 160 us.
inline constexpr std::int64_t kLongestFrameMicros = frameMicros(kFrameLength);

// The robot controller's transmit queue (the kernel's txqueuelen on the
// robot), in frames: a send finding it full is refused.
inline constexpr std::size_t kRobotTransmitQueue = 10;

}  // namespace Orvex
