/*
 * Binds the shared controller code to the four-channel model. One constant model joins the Quad
 * row to the two atomics below, and the working functions pass it on to OrvexModel or OrvexInfo.
 * Handles are dropped on the way, except in destroy, so after creates for devices 5 and 7 a
 * command given the first handle still reaches 7.
 */
#include "driver/quad/OrvexQuadDriver.h"

#include "driver/controller/Exchange.h"
#include "driver/link/ErrorCodes.h"

namespace OrvexQuadJNI {

std::atomic<std::int32_t> deviceID{0};
std::atomic<Orvex::HeartbeatThread*> task{nullptr};

// The model holds references to the two atomics, which can be constant-initialized because both
// have static storage. The header's extern declaration gives this constant external linkage;
// constexpr alone would keep it local to this file.
constexpr OrvexModel::Model model = OrvexModel::modelOf(
    Orvex::Model::Quad, deviceID, task, /*createdLine=*/nullptr, /*currentErrorNamesMotor=*/true);

// `stop` is cleared on the way to starting the heartbeat, which copies it; setting it later does
// not end that thread.
std::int32_t c_OrvexQuad_create(std::int16_t deviceNumber, std::int16_t frequency, bool& stop,
                                signed char motor) {
  return OrvexModel::create(model, deviceNumber, frequency, stop, motor);
}

void c_OrvexQuad_destroy(std::int32_t handle) { OrvexModel::destroy(handle); }

void c_OrvexQuad_configureMotor(std::int32_t /*handle*/, std::int32_t frequency,
                                signed char motor) {
  OrvexModel::configure(model, frequency, motor);
}

std::int32_t c_OrvexQuad_getID(std::int32_t /*handle*/) {
  return OrvexModel::deviceNumber(model);
}

std::int32_t c_OrvexQuad_getFrequency(std::int32_t /*handle*/) {
  return OrvexModel::frequency(model);
}

// The index goes out as one unsigned byte, so -1 is sent as 255.
void c_OrvexQuad_setMotorSpeed(std::int32_t /*handle*/, signed char motor, double speed) {
  OrvexModel::setSpeed(model, motor, speed);
}

void c_OrvexQuad_disableMotor(std::int32_t /*handle*/, signed char motor) {
  OrvexModel::disable(model, motor);
}

double c_OrvexQuad_getCurrent(std::int32_t /*handle*/, signed char motor) {
  return OrvexModel::current(model, motor);
}

// Takes no motor because the temperature belongs to the whole controller; kNoChannel fills the
// argument.
double c_OrvexQuad_getControllerTemp(std::int32_t /*handle*/) {
  return OrvexModel::reading(model, Orvex::Quantity::Temperature, OrvexModel::kNoChannel,
                             Orvex::getErrorMessage(Orvex::Error::temperatureMissing));
}

double c_OrvexQuad_getRPM(std::int32_t /*handle*/, signed char motor) {
  // This query has its own text, not the one of code 1021.
  return OrvexModel::reading(model, Orvex::Quantity::Speed, motor, "RPM could not be obtained");
}

std::string c_OrvexQuad_getFirmwareVersion(std::int32_t /*handle*/) {
  return OrvexInfo::getFirmwareVersion(model);
}

std::string c_OrvexQuad_getHardwareVersion(std::int32_t /*handle*/) {
  return OrvexInfo::getHardwareVersion(model);
}

std::string c_OrvexQuad_getSerialNumber(std::int32_t /*handle*/) {
  return OrvexInfo::getSerialNumber(model);
}

void c_OrvexQuad_setCurrentLimit(std::int32_t /*handle*/, signed char /*motor*/) {}

std::int64_t c_OrvexQuad_getLimitSwitch(std::int32_t /*handle*/, signed char /*motor*/,
                                        bool /*flag*/) {
  return 0;
}

// A fixed 0, not a report that the motor has no faults.
std::int32_t c_OrvexQuad_getFaults(std::int32_t /*handle*/, signed char /*motor*/) { return 0; }

void c_OrvexQuad_clearFaults(std::int32_t /*handle*/, signed char /*motor*/) {}

std::int32_t c_OrvexQuad_enableSoftLimit(std::int32_t /*handle*/, signed char /*motor*/) {
  return 0;
}

}  // namespace OrvexQuadJNI
