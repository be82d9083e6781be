// Which heartbeat a controller is sent, from the robot's enabled state.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "protocol/Catalogue.h"

namespace Orvex {

// A heartbeat goes to each open controller this often.
inline constexpr std::chrono::milliseconds kHeartbeatPeriod{100};

// The rule of two looks at the enabled state (`look()`, true when enabled):
// "not active" when the first says disabled; "active" only when a second
// look agrees, so that a robot being disabled right now gets no more
// "active" beat; nothing when the two disagree. The second look is taken
// only after a first that says enabled.
template <typename Look>
std::optional<std::uint32_t> heartbeatFor(Look&& look) {
  if (!look()) return Api::heartbeatInactive;
  if (look()) return Api::heartbeatActive;
  return std::nullopt;
}

}  // namespace Orvex
