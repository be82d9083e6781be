// Taps on the simulated platform's CAN calls, around the simulated devices'
// own callbacks: one runs just before the devices see a frame sent or a
// receive, the other just after, with what the devices made of it (the
// send's status: a full transmit queue refuses a frame; whether a receive
// was answered). So a benchmark sees which frames went on the wire, and the
// time a thread spent in the simulated devices.
#pragma once

#include <cstdint>

namespace CanTaps {

struct Taps {
  void (*beforeSend)(std::uint32_t identifier) = nullptr;
  void (*afterSend)(std::uint32_t identifier, std::int32_t status) = nullptr;
  void (*beforeReceive)(std::uint32_t identifier) = nullptr;
  void (*afterReceive)(std::uint32_t identifier, bool answered) = nullptr;
};

// Registers the taps around the simulated devices' callbacks, which the
// devices register at their first call: call it before any other call of
// the simulated devices. Any tap may be left null. Once per process.
void install(const Taps& taps);

}  // namespace CanTaps
