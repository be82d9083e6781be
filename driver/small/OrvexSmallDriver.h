// The single-channel controller. It works like the four-channel one (see
// driver/controller/OrvexModel.h for what they share) without a channel index: every
// message goes to the device number of the last valid create of this model.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Declared only: the entry functions that include this see neither the
// controller model (driver/controller/) nor the link (driver/link/).
namespace Orvex {
struct HeartbeatThread;
}  // namespace Orvex
namespace OrvexModel {
struct Model;
}  // namespace OrvexModel

namespace OrvexSmallJNI {

extern std::atomic<std::int32_t> deviceID;  // 0 until the first valid create
extern std::atomic<Orvex::HeartbeatThread*> task; // newest heartbeat thread; null until then
// The single-channel model: its encoder addresses the same controller.
extern const OrvexModel::Model model;

// Lifecycle. create returns the platform's handle and prints
// "Orvex Initialized", or returns 0 after printing why not.
std::int32_t c_OrvexSmall_create(std::int16_t deviceNumber, std::int16_t frequency, bool& stop);
void c_OrvexSmall_destroy(std::int32_t handle);
void c_OrvexSmall_configureMotor(std::int32_t handle, std::int32_t frequency);
std::int32_t c_OrvexSmall_getID(std::int32_t handle);
std::int32_t c_OrvexSmall_getFrequency(std::int32_t handle);

// Commands and telemetry.
void c_OrvexSmall_setMotorSpeed(std::int32_t handle, double speed);
void c_OrvexSmall_disableMotor(std::int32_t handle);
double c_OrvexSmall_getCurrent(std::int32_t handle);

// Information texts.
std::string c_OrvexSmall_getFirmwareVersion(std::int32_t handle);
std::string c_OrvexSmall_getHardwareVersion(std::int32_t handle);
std::string c_OrvexSmall_getSerialNumber(std::int32_t handle);

// Not supported by this model: they send nothing and return zero.
void c_OrvexSmall_setCurrentLimit(std::int32_t handle);
std::int64_t c_OrvexSmall_getLimitSwitch(std::int32_t handle, bool flag);
std::int32_t c_OrvexSmall_getFaults(std::int32_t handle);
void c_OrvexSmall_clearFaults(std::int32_t handle);
std::int32_t c_OrvexSmall_enableSoftLimit(std::int32_t handle);

}  // namespace OrvexSmallJNI
