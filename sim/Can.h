// The simulated platform's CAN services, the same for both generations of the
// platform library; sim/Hal2026.cpp and sim/Hal2027.cpp give them the C
// signatures of each. Every call first throws if a fault was requested for it.
#pragma once

#include <cstdint>

#include "sim/HalSim.h"

namespace HalSim::detail {

// Opens a device; returns its handle, never 0.
std::int32_t openCan(std::int32_t manufacturer, std::int32_t deviceId, std::int32_t deviceType);
void releaseCan(std::int32_t handle);

// Records the frame and delivers it to the simulated controllers. At most 8
// of its `length` bytes are kept.
void sendCan(std::uint32_t identifier, const std::uint8_t* data, std::uint8_t length,
             std::int32_t periodMs);

// Takes the next reply to `identifier`; false when none is there.
bool receiveCan(std::uint32_t identifier, Reply& reply);

// The latest periodic frame of (handle, apiId); false when none has come.
bool latestCan(std::int32_t handle, std::int32_t apiId, Bytes& frame);

}  // namespace HalSim::detail
