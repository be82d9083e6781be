// The encoders of the four-channel controller's channels 0-3. The controller
// sends each channel's count on its own (periodic frames); the distance is the
// latest one the platform holds, read at once without a request.
#pragma once

#include <cstdint>

namespace OrvexQuadEncoderJNI {

// Latest count of channel `motor` x `distancePerTick`, also stored in
// `distance`. 0 for an index outside 0-3 or before any frame arrived.
double c_OrvexQuadEncoder_getEncoderDistance(long handle, signed char motor,
                                             double distancePerTick, unsigned int ignored,
                                             double& distance);
// Asks the controller (at the four-channel device number) to zero a channel.
void c_OrvexQuadEncoder_resetEncoder(long handle, signed char motor);
// Stores `value` in `target`; the controller is not told.
void c_OrvexQuadEncoder_setEncoder(long handle, double value, double& target);

// Not supported by this model: they send nothing and return zero.
std::int64_t c_OrvexQuadEncoder_getRaw(long handle, signed char motor);
double c_OrvexQuadEncoder_getSpeed(long handle, signed char motor);
std::int32_t c_OrvexQuadEncoder_getDirection(long handle, signed char motor);
void c_OrvexQuadEncoder_setReverseDirection(long handle, signed char motor);

}  // namespace OrvexQuadEncoderJNI
