// The kinds of device the library opens, and what each has: channels,
// inputs, the pause of its exchanges and how a round of its polls is paced.
#pragma once

#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

enum class Kind : std::uint8_t { Quad, Small, Board };

// Motor channels of a controller (the board has none).
constexpr int channels(Kind kind) {
  return kind == Kind::Quad ? 4 : kind == Kind::Small ? 1 : 0;
}

// The board's analog inputs.
constexpr int kBoardInputs = 4;

// Between a request and the read of its reply, as each model needs it.
constexpr Micros pauseOf(Kind kind) {
  return kind == Kind::Quad ? 10 * kMicrosPerMs : 100 * kMicrosPerMs;
}

// A round of a device's polls starts no sooner than this after the one
// before: a four-channel controller with only cheap readings polled is not
// asked more than every 20 ms, the board's inputs not converted more than
// every 10 ms each.
constexpr Micros shortestRoundOf(Kind kind) {
  return kind == Kind::Quad    ? 20 * kMicrosPerMs
         : kind == Kind::Small ? 100 * kMicrosPerMs
                               : 10 * kMicrosPerMs;
}

// How a device is named in the lines the bus thread writes.
constexpr const char* nameOf(Kind kind) {
  return kind == Kind::Quad    ? "four-channel controller"
         : kind == Kind::Small ? "single-channel controller"
                               : "sensor board on I2C port";
}

}  // namespace OrvexLib
