// The controllers the command and query benchmarks talk to.
#pragma once

#include <cstdint>

namespace Controllers {

constexpr std::int16_t kQuadDevice = 1;
constexpr std::int16_t kSmallDevice = 2;

struct Handles {
  std::int32_t quad;
  std::int32_t small;
};

// Opens one controller of each model (device numbers kQuadDevice and
// kSmallDevice), so that their heartbeats share the bus as on the robot.
Handles openOneOfEach();

}  // namespace Controllers
