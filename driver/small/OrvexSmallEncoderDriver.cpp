#include "driver/small/OrvexSmallEncoderDriver.h"

#include "driver/controller/Exchange.h"
#include "driver/link/ErrorCodes.h"
#include "driver/small/OrvexSmallDriver.h"

namespace OrvexSmallEncoderJNI {

double c_OrvexSmallEncoder_getEncoderDistance(std::int32_t /*handle*/, double distancePerTick,
                                              std::int32_t /*ignored*/, double& distance) {
  distance = OrvexModel::reading(OrvexSmallJNI::model, Orvex::Quantity::EncoderTicks,
                                 OrvexModel::kNoChannel,
                                 Orvex::getErrorMessage(Orvex::Error::encoderDistanceMissing)) *
             distancePerTick;
  return distance;
}

void c_OrvexSmallEncoder_resetEncoder(std::int32_t /*handle*/) {
  OrvexModel::resetEncoder(OrvexSmallJNI::model, OrvexModel::kNoChannel);
}
void c_OrvexSmallEncoder_setEncoder(std::int32_t /*handle*/, double value, double& target) {
  target = value;
}

std::int64_t c_OrvexSmallEncoder_getRaw(std::int32_t /*handle*/) { return 0; }

double c_OrvexSmallEncoder_getRPM(std::int32_t /*handle*/) { return 0.0; }

double c_OrvexSmallEncoder_getSpeed(std::int32_t /*handle*/) { return 0.0; }

std::int32_t c_OrvexSmallEncoder_getDirection(std::int32_t /*handle*/) { return 0; }

void c_OrvexSmallEncoder_setReverseDirection(std::int32_t /*handle*/) {}

}  // namespace OrvexSmallEncoderJNI
