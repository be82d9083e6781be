// The robot's enabled state, set through the platform's Driver Station
// simulation (the same calls in both generations; on 2027 a robot mode and a
// refresh besides).
#include "simulation/devices/Connect.h"
#include "simulation/devices/OrvexSim.h"
#include "platform/HalSimShared.h"
#if ORVEX_PLATFORM == 2027
#include "platform/HalSim2027.h"
#endif

extern "C" ORVEXSIM_API void OrvexSim_setRobotEnabled(int on) {
  const bool enabled = on != 0;
  OrvexSim::detail::connect();
#if ORVEX_PLATFORM == 2027
  // A 2027 program's framework runs its mode's code only in a robot mode; the
  // Driver Station always sends one. An enable without one is teleoperated.
  if (enabled && HALSIM_GetDriverStationRobotMode() == HAL_ROBOT_MODE_UNKNOWN) {
    HALSIM_SetDriverStationRobotMode(HAL_ROBOT_MODE_TELEOPERATED);
  }
#endif
  HALSIM_SetDriverStationEnabled(enabled ? 1 : 0);
  // A 2027 program's enabled state is the Driver Station packet's, which
  // needs a Driver Station attached.
  HALSIM_SetDriverStationDsAttached(1);
  HALSIM_NotifyDriverStationNewData();
#if ORVEX_PLATFORM == 2027
  // The 2027 platform answers the driver's enabled query from a copy of the
  // packet that only a refresh updates. A robot program's loop refreshes
  // every cycle, a unit test has no loop: refresh now, as WPILib's own Driver
  // Station simulation does after a change. (The 2026 query reads the flag.)
  HAL_RefreshDSData();
#endif
}
