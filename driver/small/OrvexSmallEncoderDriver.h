// The encoder of the single-channel controller, read by request and reply.
// Messages go to the single-channel module's device number.
#pragma once

#include <cstdint>

namespace OrvexSmallEncoderJNI {

// The controller's count x `distancePerTick`, also stored in `distance`;
// prints the error line and gives 0 x the factor when no reply came.
double c_OrvexSmallEncoder_getEncoderDistance(std::int32_t handle, double distancePerTick,
                                              std::int32_t ignored, double& distance);
// Asks the controller to zero its count.
void c_OrvexSmallEncoder_resetEncoder(std::int32_t handle);
// Stores `value` in `target`; the controller is not told.
void c_OrvexSmallEncoder_setEncoder(std::int32_t handle, double value, double& target);

// Not supported by this model: they send nothing and return zero.
std::int64_t c_OrvexSmallEncoder_getRaw(std::int32_t handle);
double c_OrvexSmallEncoder_getRPM(std::int32_t handle);
double c_OrvexSmallEncoder_getSpeed(std::int32_t handle);
std::int32_t c_OrvexSmallEncoder_getDirection(std::int32_t handle);
void c_OrvexSmallEncoder_setReverseDirection(std::int32_t handle);

}  // namespace OrvexSmallEncoderJNI
