// The simulated platform's CAN services, the same for both generations of the
// platform library; standin/platform/Hal2026.cpp and standin/platform/Hal2027.cpp give them the C
// signatures of each. Every call first throws if a fault was requested for it.
#pragma once

#include <cstdint>

#include "standin/platform/Faults.h"
#include "standin/control/HalSim.h"

namespace HalSim::detail {

// Opens a device; returns its handle, never 0, and the status to report (an
// open fault's; 0 for none): handle 0 for an error.
std::int32_t openCan(std::int32_t manufacturer, std::int32_t deviceId, std::int32_t deviceType,
                     std::int32_t& status);
void releaseCan(std::int32_t handle);

// Records the frame (at most 8 of its `length` bytes) and returns the status
// to report: 0 when it goes out, and the caller then runs the send callbacks.
std::int32_t sendCan(std::uint32_t identifier, const std::uint8_t* data, std::uint8_t length,
                     std::int32_t periodMs);

// What a receive asking for `identifier` meets: the fault for it, and the
// next scripted reply to the identifier it is answered for (false when none
// is queued, or the fault answers: the receive callbacks answer then).
bool receiveCan(std::uint32_t identifier, ReceiveFault& fault, Reply& reply);

// Records the read; the frame set for (handle, apiId) with setLatestFrame,
// if there is one.
bool latestCan(std::int32_t handle, std::int32_t apiId, Bytes& frame);

// The full identifier the platform builds for a read of apiId through the
// handle's device: device type, manufacturer, API number, device number.
// False for a handle not open.
bool identifierOf(std::int32_t handle, std::int32_t apiId, std::uint32_t& identifier);

}  // namespace HalSim::detail
