// The four-channel controller. Every message goes to the device number stored
// by the last valid create, whatever handle is passed; only create and destroy
// use the handle. Motor indexes are sent as given, never checked.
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

namespace OrvexQuadJNI {

extern std::atomic<std::int32_t> deviceID;  // 0 until the first valid create
extern std::atomic<Orvex::HeartbeatThread*> task; // newest heartbeat thread; null until then
// The four-channel model: its encoders address the same controller.
extern const OrvexModel::Model model;

// Lifecycle. create returns the platform's handle, or 0 after printing why not.
std::int32_t c_OrvexQuad_create(std::int16_t deviceNumber, std::int16_t frequency, bool& stop,
                                signed char motor);
void c_OrvexQuad_destroy(std::int32_t handle);
void c_OrvexQuad_configureMotor(std::int32_t handle, std::int32_t frequency, signed char motor);
std::int32_t c_OrvexQuad_getID(std::int32_t handle);
std::int32_t c_OrvexQuad_getFrequency(std::int32_t handle);

// Commands and telemetry.
void c_OrvexQuad_setMotorSpeed(std::int32_t handle, signed char motor, double speed);
void c_OrvexQuad_disableMotor(std::int32_t handle, signed char motor);
double c_OrvexQuad_getCurrent(std::int32_t handle, signed char motor);
double c_OrvexQuad_getControllerTemp(std::int32_t handle);
double c_OrvexQuad_getRPM(std::int32_t handle, signed char motor);

// Information texts.
std::string c_OrvexQuad_getFirmwareVersion(std::int32_t handle);
std::string c_OrvexQuad_getHardwareVersion(std::int32_t handle);
std::string c_OrvexQuad_getSerialNumber(std::int32_t handle);

// Not supported by this model: they send nothing and return zero.
void c_OrvexQuad_setCurrentLimit(std::int32_t handle, signed char motor);
std::int64_t c_OrvexQuad_getLimitSwitch(std::int32_t handle, signed char motor, bool flag);
std::int32_t c_OrvexQuad_getFaults(std::int32_t handle, signed char motor);
void c_OrvexQuad_clearFaults(std::int32_t handle, signed char motor);
std::int32_t c_OrvexQuad_enableSoftLimit(std::int32_t handle, signed char motor);

}  // namespace OrvexQuadJNI
