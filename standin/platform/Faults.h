// The CAN faults of HalSimFaults.h as the simulated calls take them. Call
// each with the state's mutex held.
#pragma once

#include <cstdint>
#include <optional>

#include "standin/platform/State.h"

namespace HalSim::detail {

// What the garbage of a failed receive is made of.
constexpr std::uint8_t kGarbage = 0xA5;

// What a receive asking for `identifier` is to do.
struct ReceiveFault {
  std::optional<std::int32_t> status;     // report it, with garbage
  std::optional<std::uint8_t> length;     // report it for the frame found
  std::optional<std::uint32_t> answered;  // take the frame of this identifier
};

// The status a send of `identifier` reports; 0 when it goes out.
std::int32_t sendStatusOf(const State& s, std::uint32_t identifier);
ReceiveFault receiveFaultOf(const State& s, std::uint32_t identifier);

}  // namespace HalSim::detail
