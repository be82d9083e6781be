/*
 * Computes encoder distances from the counts the controller sends unasked, and forwards encoder
 * resets. The two use different addressing: a distance is read through the caller's handle, while
 * a reset goes through the shared four-channel model and ignores the handle.
 */
#include "driver/quad/OrvexQuadEncoderDriver.h"

#include "driver/controller/Exchange.h"
#include "driver/link/Device.h"
#include "driver/quad/OrvexQuadDriver.h"

namespace OrvexQuadEncoderJNI {
namespace {

constexpr signed char kChannels = 4;

}  // namespace

double c_OrvexQuadEncoder_getEncoderDistance(long handle, signed char motor,
                                             double distancePerTick, unsigned int /*ignored*/,
                                             double& distance) {
  // Starts zeroed because readLatest leaves it alone when no frame has arrived; the count, and so
  // the distance, is then 0.
  Orvex::Frame data{};
  // The index is added to the frame identifier, so one outside 0-3 would read some other message.
  if (motor >= 0 && motor < kChannels) {
    Orvex::readLatest(static_cast<std::int32_t>(handle),
                      Orvex::Api::encoderPeriodic0 + static_cast<std::uint32_t>(motor), data);
  }
  distance = Orvex::encoderCount(data) * distancePerTick;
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
