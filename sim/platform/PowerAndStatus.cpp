// The stand-in's battery voltage, CAN status callbacks and (2027) Driver
// Station robot mode, as WPILib's desktop simulation keeps them: the voltage
// 12 V until set, the CAN status whatever the registered callbacks write
// (zeros with none), the robot mode unknown until set.
#include <atomic>

#include "platform/HalSimCallbacks.h"
#include "sim/platform/Callbacks.h"
#include "sim/platform/Export.h"

namespace {

// Being a function-local static, the voltage exists before its first use, whichever call comes
// first. It is atomic because a test may set it on one thread while another reads it.
std::atomic<double>& vInVoltage() {
  static std::atomic<double> volts{12.0};
  return volts;
}

auto& statusCallbacks() { return HalSim::detail::registryOf<HAL_CAN_GetCANStatusCallback>(); }

}  // namespace

// Leaves the status untouched, so the caller's own value stands.
HAL_EXPORT double HAL_GetVinVoltage(int32_t* /*status*/) { return vInVoltage().load(); }

HAL_EXPORT void HALSIM_SetRoboRioVInVoltage(double volts) { vInVoltage().store(volts); }

HAL_EXPORT int32_t HALSIM_RegisterCanGetCANStatusCallback(HAL_CAN_GetCANStatusCallback callback,
                                                          void* param) {
  // The uid returned is what the cancel call takes to remove this entry.
  return statusCallbacks().add(callback, param);
}

HAL_EXPORT void HALSIM_CancelCanGetCANStatusCallback(int32_t uid) { statusCallbacks().cancel(uid); }

#if ORVEX_PLATFORM == 2026
// Writes no output itself. The callbacks share the caller's pointers, so where two write the same
// value the later one stands; with none registered, the outputs and status keep what the caller
// put there.
HAL_EXPORT void HAL_CAN_GetCANStatus(float* utilisation, uint32_t* busOff, uint32_t* transmitFull,
                                     uint32_t* receiveErrors, uint32_t* transmitErrors,
                                     int32_t* status) {
  statusCallbacks().each([&](HAL_CAN_GetCANStatusCallback callback, void* param) {
    callback("GetCanStatus", param, utilisation, busOff, transmitFull, receiveErrors,
             transmitErrors, status);
  });
}
#else
HAL_EXPORT void HAL_CAN_GetCANStatus(int32_t busId, float* utilisation, uint32_t* busOff,
                                     uint32_t* transmitFull, uint32_t* receiveErrors,
                                     uint32_t* transmitErrors, int32_t* status) {
  // The bus id is handed on, so one callback can serve several buses and tell them apart by it.
  statusCallbacks().each([&](HAL_CAN_GetCANStatusCallback callback, void* param) {
    callback("GetCanStatus", param, busId, utilisation, busOff, transmitFull, receiveErrors,
             transmitErrors, status);
  });
}

namespace {
std::atomic<HAL_RobotMode>& robotMode() {
  static std::atomic<HAL_RobotMode> mode{HAL_ROBOT_MODE_UNKNOWN};
  return mode;
}
}  // namespace

HAL_EXPORT HAL_RobotMode HALSIM_GetDriverStationRobotMode(void) { return robotMode().load(); }

// Only stores the mode: no callback runs, and the next get sees it.
HAL_EXPORT void HALSIM_SetDriverStationRobotMode(HAL_RobotMode mode) { robotMode().store(mode); }
#endif
