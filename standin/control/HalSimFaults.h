// Faults of the simulated platform, for the tests of code that must see every
// platform failure: sends, opens and receives that report a status, receives
// that report a wrong length or another identifier's frame, and a clock that
// jumps. (I2C transfers that take time or hang: HalSimI2c.h; calls that throw:
// HalSim.h.)
//
// An identifier matches a rule when (identifier & mask) == (rule's identifier
// & mask); the newest rule that matches applies. HalSim::reset() drops every
// fault, as clearFaults() does. All functions are thread-safe.
#pragma once

#include <chrono>
#include <cstdint>

#include "standin/control/HalSim.h"

namespace HalSim {

// Every identifier bit of a frame.
constexpr std::uint32_t kEveryBit = 0x1FFFFFFF;

// Sends of a matching identifier report `status` (a warning, positive, or an
// error) and reach no send callback: the frame never got onto the bus. They
// are still recorded (SentFrame::status). Status 0 removes the rule.
HALSIM_API void setSendStatus(std::uint32_t identifier, std::uint32_t mask, std::int32_t status);

// HAL_InitializeCAN reports `status`, returning handle 0 for an error
// (negative) and a handle for a warning; the open is recorded either way.
// Status 0 opens as usual again.
HALSIM_API void setOpenStatus(std::int32_t status);

// Receives asking for a matching identifier report `status` with garbage in
// the caller's data area (every byte 0xA5, length 8), whoever would have
// answered; status 0 removes the rule. A latest-frame read receives through
// the same call, so its frames fail alike (and fall back on the frame it kept).
HALSIM_API void setReceiveStatus(std::uint32_t identifier, std::uint32_t mask,
                                 std::int32_t status);

// Receives asking for a matching identifier that find a frame report `length`
// for it (0, 2, 12, ...) in place of its own; the bytes are those answered.
HALSIM_API void setReceiveLength(std::uint32_t identifier, std::uint32_t mask,
                                 std::uint8_t length);

// Receives asking for a matching identifier take the frame of `answered`
// instead, as if the platform's match let it through, and report that
// identifier (the 2026 receive writes it back to the caller; the 2027 one
// reports none).
HALSIM_API void setReceiveIdentifier(std::uint32_t identifier, std::uint32_t mask,
                                     std::uint32_t answered);

// Drops every fault of this header (not the throws, nor the I2C bus's).
HALSIM_API void clearFaults();

// The platform's clock jumps `by` forward now, as a process the system
// starved sees it: no notifier's thread is woken or waited for (a paused
// clock stays paused, its waiters asleep until the next step; a running one
// wakes those whose alarm it passed, late).
HALSIM_API void jumpClock(std::chrono::microseconds by);

}  // namespace HalSim
