// The simulated robot's enabled state and clock, the same for both
// generations of the platform library (sim/platform/Hal2026.cpp, sim/platform/Hal2027.cpp give
// them their C calls). The enabled state is the Driver Station's
// (HALSIM_SetDriverStationEnabled; HalSim::setSystemActive sets it too).
#pragma once

#include <cstdint>

namespace HalSim::detail {

// The Driver Station's enabled state (or the alternating test mode); throws
// if a fault was requested for Call::GetSystemActive.
bool systemActive();

// Sets the enabled state and runs the enabled callbacks if it changed.
void setEnabled(bool enabled);

// Microseconds on the platform's monotonic clock.
std::uint64_t platformMicros();

}  // namespace HalSim::detail
