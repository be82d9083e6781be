// The simulated robot's enabled state, the same for both generations of the
// platform library (sim/Hal2026.cpp, sim/Hal2027.cpp give it their C call).
#pragma once

namespace HalSim::detail {

// The state set with setSystemActive; throws if a fault was requested for
// Call::GetSystemActive.
bool systemActive();

}  // namespace HalSim::detail
