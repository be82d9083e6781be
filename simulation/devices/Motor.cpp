#include "simulation/devices/Motor.h"

#include <chrono>
#include <cmath>

#include "simulation/devices/OrvexSim.h"

namespace OrvexSim::detail {
namespace {

constexpr double kTimeConstant = std::chrono::duration<double>(kMotorTimeConstant).count();
constexpr double kCounterRange = 4294967296.0;  // 2^32

}  // namespace

void advance(Motor& motor, double seconds) {
  if (seconds <= 0.0) return;
  // Exact solution of the first-order lag over the step, so the result does
  // not depend on how often the model is advanced.
  const double target = motor.command * kFreeSpeedRpm;
  const double decay = std::exp(-seconds / kTimeConstant);
  const double turned = (target * seconds + (motor.rpm - target) * kTimeConstant * (1.0 - decay)) / 60.0;
  motor.revolutions += turned;
  motor.rpm = target + (motor.rpm - target) * decay;
}

double current(const Motor& motor) {
  const double speedFraction = motor.rpm / kFreeSpeedRpm;
  return kStallCurrent * std::fabs(motor.command - speedFraction) +
         kFreeCurrent * std::fabs(speedFraction);
}

std::int32_t encoderTicks(const Motor& motor) {
  const double ticks = std::fmod(std::trunc(motor.revolutions * kTicksPerRevolution), kCounterRange);
  // |ticks| < 2^32 fits 64 bits; the 32-bit conversions wrap, as the counter does.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(ticks)));
}

void setEncoderTicks(Motor& motor, std::int32_t ticks) {
  motor.revolutions = static_cast<double>(ticks) / kTicksPerRevolution;
}

}  // namespace OrvexSim::detail
