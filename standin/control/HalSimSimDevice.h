// Control interface of the stand-in's SimDevices (the platform's calls in
// platform/SimDeviceShared.h and platform/HalSimDeviceData.h, which behave as
// on WPILib's desktop platform).
#pragma once

#include "standin/control/Export.h"

namespace HalSim::SimDevice {

// Makes every SimDevice call behave as on a robot controller, where they are
// stubs: creates return 0, free, set, reset and the simulation side's
// registrations do nothing (a Register returns 0), a device's name is "", a
// get sets only the value's type (HAL_UNASSIGNED), lookups find nothing.
// Devices made before stay, unseen, and are back once it is turned off. Off
// at load.
HALSIM_API void actAsRobot(bool stubs);

}  // namespace HalSim::SimDevice
