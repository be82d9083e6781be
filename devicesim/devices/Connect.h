// The simulated controllers' one way to the platform: its desktop-simulation
// CAN callbacks (devicesim/devices/Connect2026.cpp, Connect2027.cpp).
#pragma once

namespace HalSim::Devices::detail {

// Starts the platform and registers the CAN callbacks, the first time only.
// Every frame sent reaches deliver(); every receive of a frame a controller
// has sent is answered from answer() (devicesim/devices/Bus.h).
void connect();

}  // namespace HalSim::Devices::detail
