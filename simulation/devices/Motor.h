// The motor on one channel of a simulated controller (model: simulation/devices/OrvexSim.h).
#pragma once

#include <cstdint>

namespace OrvexSim::detail {

struct Motor {
  double command = 0.0;      // -1 to 1, what the controller drives it with
  double rpm = 0.0;          // revolutions per minute, negative backwards
  double revolutions = 0.0;  // turned since the encoder was last zeroed
};

// Lets `seconds` pass at the motor's present command.
void advance(Motor& motor, double seconds);

// The current the motor draws now, in amps.
double current(const Motor& motor);

// The encoder count, wrapping around like a 32-bit hardware counter.
std::int32_t encoderTicks(const Motor& motor);
void setEncoderTicks(Motor& motor, std::int32_t ticks);

}  // namespace OrvexSim::detail
