// The simulated robot controller's runtime type (simulation unless a test
// makes it report a robot controller) and its input voltage (12 V unless a
// test's battery model sets another), the same calls in both generations;
// on 2027 also the Driver Station's robot mode (unknown until set).
#include "standin/platform/RobotController.h"

#include <atomic>

#include "platform/HalSimCallbacks.h"
#include "standin/control/Export.h"
#include "standin/control/HalSim.h"
#include "standin/platform/State.h"

namespace HalSim::detail {
namespace {

#if ORVEX_PLATFORM == 2026
constexpr std::int32_t kSimulation = HAL_Runtime_Simulation;
#else
constexpr std::int32_t kSimulation = HAL_RUNTIME_SIMULATION;
#endif

// WPILib's simulation starts its input voltage at 12 V.
constexpr double kInputVolts = 12.0;

std::atomic<std::int32_t> runtimeType{kSimulation};
std::atomic<double> inputVolts{kInputVolts};
#if ORVEX_PLATFORM == 2027
std::atomic<HAL_RobotMode> robotMode{HAL_ROBOT_MODE_UNKNOWN};
#endif

}  // namespace

void resetRobotController() {
  runtimeType = kSimulation;
  inputVolts = kInputVolts;
#if ORVEX_PLATFORM == 2027
  robotMode = HAL_ROBOT_MODE_UNKNOWN;
#endif
}

}  // namespace HalSim::detail

void HalSim::setRuntimeType(std::int32_t type) { detail::runtimeType = type; }

HAL_EXPORT HAL_RuntimeType HAL_GetRuntimeType(void) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::GetRuntimeType);
  return HalSim::detail::runtimeType;
}

HAL_EXPORT double HAL_GetVinVoltage(int32_t* /*status*/) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::GetVinVoltage);
  return HalSim::detail::inputVolts;
}

HAL_EXPORT void HALSIM_SetRoboRioVInVoltage(double vInVoltage) {
  HalSim::detail::inputVolts = vInVoltage;
}

HAL_EXPORT double HALSIM_GetRoboRioVInVoltage(void) { return HalSim::detail::inputVolts; }

#if ORVEX_PLATFORM == 2027
HAL_EXPORT HAL_RobotMode HALSIM_GetDriverStationRobotMode(void) {
  return HalSim::detail::robotMode.load();
}

HAL_EXPORT void HALSIM_SetDriverStationRobotMode(HAL_RobotMode mode) {
  HalSim::detail::robotMode.store(mode);
}
#endif
