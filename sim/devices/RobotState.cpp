// The robot's enabled state, set through the platform's Driver Station
// simulation (the same calls in both generations).
#include "sim/devices/OrvexSim.h"
#include "sim/devices/Connect.h"
#include "platform/HalSimShared.h"

namespace OrvexSim {

void setRobotEnabled(bool enabled) {
  detail::connect();
  HALSIM_SetDriverStationEnabled(enabled ? 1 : 0);
  // A 2027 program's enabled state is the Driver Station packet's, which
  // needs a Driver Station attached.
  HALSIM_SetDriverStationDsAttached(1);
  HALSIM_NotifyDriverStationNewData();
}

}  // namespace OrvexSim
