// The kinds of device the library opens, and what each has: channels,
// inputs, the pause of its exchanges and the frames it sends of its own.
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

// The periodic frames a controller sends of its own (the four-channel
// model's encoder frames, one per channel every 20 ms), per second.
constexpr double periodicFramesOf(Kind kind) { return kind == Kind::Quad ? 4 * 50.0 : 0.0; }

// How a device is named in the lines the bus thread writes.
constexpr const char* nameOf(Kind kind) {
  return kind == Kind::Quad    ? "four-channel controller"
         : kind == Kind::Small ? "single-channel controller"
                               : "sensor board on I2C port";
}

}  // namespace OrvexLib
