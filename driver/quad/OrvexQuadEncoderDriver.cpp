#include "driver/quad/OrvexQuadEncoderDriver.h"

#include "driver/controller/Exchange.h"
#include "driver/link/Device.h"
#include "driver/quad/OrvexQuadDriver.h"

namespace OrvexQuadEncoderJNI {
namespace {

constexpr const Orvex::ModelRow& kRow = Orvex::rowOf(Orvex::Model::Quad);
// Its encoder counts: the frames the controller sends by itself.
constexpr const Orvex::Reading& kTicks = *Orvex::periodicReading(kRow);

}  // namespace

double c_OrvexQuadEncoder_getEncoderDistance(long handle, signed char motor,
                                             double distancePerTick, unsigned int /*ignored*/,
                                             double& distance) {
  Orvex::Frame data{};
  if (motor >= 0 && motor < kRow.channels) {
    Orvex::readLatest(static_cast<std::int32_t>(handle),
                      kTicks.reply + static_cast<std::uint32_t>(motor), data);
  }
  distance = Orvex::decode(kTicks.decoding, data) * distancePerTick;
  return distance;
}

void c_OrvexQuadEncoder_resetEncoder(long /*handle*/, signed char motor) {
  OrvexModel::resetEncoder(OrvexQuadJNI::model, motor);
}
void c_OrvexQuadEncoder_setEncoder(long /*handle*/, double value, double& target) {
  target = value;
}

std::int64_t c_OrvexQuadEncoder_getRaw(long /*handle*/, signed char /*motor*/) { return 0; }

double c_OrvexQuadEncoder_getSpeed(long /*handle*/, signed char /*motor*/) { return 0.0; }

std::int32_t c_OrvexQuadEncoder_getDirection(long /*handle*/, signed char /*motor*/) {
  return 0;
}

void c_OrvexQuadEncoder_setReverseDirection(long /*handle*/, signed char /*motor*/) {}

}  // namespace OrvexQuadEncoderJNI
