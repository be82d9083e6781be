/*
 * Reads and resets the encoder by sending messages to the one device whose ID OrvexSmallJNI holds.
 * Only the distance query uses its handle, passing it on with the query; the other calls ignore
 * theirs. Setting a position stays local, and the remaining calls send nothing and return fixed
 * results.
 */
#include "small/OrvexSmallEncoderDriver.h"

#include "link/Catalogue.h"
#include "link/ErrorCodes.h"
#include "link/Orvex.h"
#include "link/Payload.h"
#include "link/Query.h"
#include "quad/OrvexModel.h"
#include "small/OrvexSmallDriver.h"

namespace OrvexSmallEncoderJNI {
namespace {

int device() { return OrvexSmallJNI::deviceID.load(std::memory_order_relaxed); }

}  // namespace

double c_OrvexSmallEncoder_getEncoderDistance(std::int32_t handle, double distancePerTick,
                                              std::int32_t /*ignored*/, double& distance) {
  const Orvex::Frame reply = Orvex::queryOrReport(
      Orvex::Api::encoderCountQuery, {}, device(), handle, OrvexSmallJNI::kQueryPause,
      Orvex::getErrorMessage(Orvex::Error::encoderDistanceMissing));
  // The signed 32-bit count is scaled by the caller's factor: 400 ticks at 0.25 give 100.0, both
  // stored and returned.
  distance = Orvex::readI32(reply) * distancePerTick;
  return distance;
}

void c_OrvexSmallEncoder_resetEncoder(std::int32_t /*handle*/) {
  Orvex::Frame frame = Orvex::motorFrame(OrvexModel::kNoChannel);
  Orvex::sendMessage(Orvex::identifierBase(Orvex::Api::resetEncoder), frame.data(), device());
}

void c_OrvexSmallEncoder_setEncoder(std::int32_t /*handle*/, double value, double& target) {
  // Only the caller's variable changes; no frame is sent, so later distance readings are not
  // shifted by it.
  target = value;
}

std::int64_t c_OrvexSmallEncoder_getRaw(std::int32_t /*handle*/) { return 0; }

double c_OrvexSmallEncoder_getRPM(std::int32_t /*handle*/) { return 0.0; }

double c_OrvexSmallEncoder_getSpeed(std::int32_t /*handle*/) { return 0.0; }

std::int32_t c_OrvexSmallEncoder_getDirection(std::int32_t /*handle*/) { return 0; }

void c_OrvexSmallEncoder_setReverseDirection(std::int32_t /*handle*/) {}

}  // namespace OrvexSmallEncoderJNI
