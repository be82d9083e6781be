#include "driver/small/OrvexSmallDriver.h"

#include "driver/controller/OrvexModel.h"
#include "driver/link/ErrorCodes.h"

namespace OrvexSmallJNI {

// model refers to these two atomics and does not copy them, since an atomic cannot be copied. They
// need static storage, because a constexpr object may only refer to objects that have it.
std::atomic<std::int32_t> deviceID{0};
std::atomic<Orvex::HeartbeatThread*> task{nullptr};

using OrvexModel::kNoChannel;

constexpr OrvexModel::Model model = OrvexModel::modelOf(
    Orvex::Model::Small, deviceID, task, "Orvex Initialized", /*currentErrorNamesMotor=*/false);

std::int32_t c_OrvexSmall_create(std::int16_t deviceNumber, std::int16_t frequency, bool& stop) {
  return OrvexModel::create(model, deviceNumber, frequency, stop, kNoChannel);
}

void c_OrvexSmall_destroy(std::int32_t handle) { OrvexModel::destroy(handle); }

void c_OrvexSmall_configureMotor(std::int32_t /*handle*/, std::int32_t frequency) {
  OrvexModel::configure(model, frequency, kNoChannel);
}

std::int32_t c_OrvexSmall_getID(std::int32_t /*handle*/) {
  return OrvexModel::deviceNumber(model);
}

std::int32_t c_OrvexSmall_getFrequency(std::int32_t /*handle*/) {
  return OrvexModel::frequency(model);
}

void c_OrvexSmall_setMotorSpeed(std::int32_t /*handle*/, double speed) {
  OrvexModel::setSpeed(model, kNoChannel, speed);
}

void c_OrvexSmall_disableMotor(std::int32_t /*handle*/) { OrvexModel::disable(model, kNoChannel); }

double c_OrvexSmall_getCurrent(std::int32_t /*handle*/) {
  return OrvexModel::current(model, kNoChannel);
}

std::string c_OrvexSmall_getFirmwareVersion(std::int32_t /*handle*/) {
  return OrvexInfo::getFirmwareVersion(model);
}

std::string c_OrvexSmall_getHardwareVersion(std::int32_t /*handle*/) {
  return OrvexInfo::getHardwareVersion(model);
}

std::string c_OrvexSmall_getSerialNumber(std::int32_t /*handle*/) {
  return OrvexInfo::getSerialNumber(model);
}

void c_OrvexSmall_setCurrentLimit(std::int32_t /*handle*/) {}

std::int64_t c_OrvexSmall_getLimitSwitch(std::int32_t /*handle*/, bool /*flag*/) { return 0; }

std::int32_t c_OrvexSmall_getFaults(std::int32_t /*handle*/) { return 0; }

void c_OrvexSmall_clearFaults(std::int32_t /*handle*/) {}

std::int32_t c_OrvexSmall_enableSoftLimit(std::int32_t /*handle*/) { return 0; }

}  // namespace OrvexSmallJNI
