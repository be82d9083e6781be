/*
 * Turns the latest periodic encoder frame, found by handle, into a distance, and sends encoder
 * resets as command frames addressed by the device number held in OrvexQuadJNI::deviceID rather
 * than by the handle.
 */
#include "quad/OrvexQuadEncoderDriver.h"

#include "link/Catalogue.h"
#include "link/Orvex.h"
#include "link/Payload.h"
#include "platform/Platform.h"
#include "quad/OrvexQuadDriver.h"

namespace OrvexQuadEncoderJNI {
namespace {

constexpr signed char kChannels = 4;

}  // namespace

double c_OrvexQuadEncoder_getEncoderDistance(long handle, signed char motor,
                                             double distancePerTick, unsigned int /*ignored*/,
                                             double& distance) {
  Orvex::Frame data{};
  // Each channel has its own periodic frame: motor 2 reads API encoderPeriodic0 + 2. A motor
  // outside 0-3 skips the read, so the zeroed frame gives distance 0.
  if (motor >= 0 && motor < kChannels) {
    Platform::latestFrame(static_cast<std::int32_t>(handle),
                          static_cast<std::int32_t>(Orvex::Api::encoderPeriodic0) + motor,
                          data.data());
  }
  // A count of 2048 at 0.5 per tick gives 1024, which is both stored in distance and returned.
  distance = Orvex::readI32(data) * distancePerTick;
  return distance;
}

void c_OrvexQuadEncoder_resetEncoder(long /*handle*/, signed char motor) {
  Orvex::Frame frame = Orvex::motorFrame(motor);
  Orvex::sendMessage(Orvex::identifierBase(Orvex::Api::resetEncoder), frame.data(),
                     OrvexQuadJNI::deviceID.load(std::memory_order_relaxed));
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
