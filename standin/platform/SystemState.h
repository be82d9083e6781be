// The simulated robot's enabled state, the same for both
// generations of the platform library (standin/platform/Hal2026.cpp,
// standin/platform/Hal2027.cpp give them their C calls). The enabled state is the
// Driver Station's, kept as WPILib's simulation keeps it: the flags set
// (HALSIM_SetDriverStationEnabled, ...DsAttached), a packet that attaches the
// Driver Station and carries them (HALSIM_NotifyDriverStationNewData), and a
// cached copy of the last packet that only a refresh (HAL_RefreshDSData, 2027)
// updates. The 2026 enabled query answers the flag, the 2027 one the copy.
// HalSim::setSystemActive sets all of them at once.
#pragma once

#include <cstdint>

namespace HalSim::detail {

// The Driver Station's enabled flag (or the alternating test mode); throws if
// a fault was requested for Call::GetSystemActive.
bool systemActive();

// Whether the copy the last refresh published has the robot enabled and a
// Driver Station attached (or the alternating test mode); throws as
// systemActive does.
bool outputsEnabled();

// Sets the enabled flag and runs the enabled callbacks if it changed.
void setEnabled(bool enabled);

// The Driver Station attached or not.
bool dsAttached();
void setDsAttached(bool attached);

// A Driver Station packet: attaches it and carries the flags as they are.
void notifyNewData();

// Publishes the last packet (nothing enabled if no Driver Station is attached
// now); whether a packet came since the last refresh.
bool refresh();

// Enabled or disabled as a robot program whose loop refreshed sees it.
void setEnabledAtOnce(bool enabled);

}  // namespace HalSim::detail
