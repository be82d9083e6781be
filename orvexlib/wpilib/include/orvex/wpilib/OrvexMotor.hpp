// One motor channel of an Orvex controller as a WPILib motor controller: a
// channel of an orvex::wpilib::OrvexQuadMotors (OrvexQuadMotors.hpp) or an
// orvex::wpilib::OrvexSmallMotor (OrvexSmallMotor.hpp). Its throttle goes to
// the controller at once (one CAN frame, from the calling thread); its
// readings are the device API's latest values, read without waiting, and
// never throw (a reading the model lacks is NaN, never received). Inversion
// applies to the commands and to the channel's signed readings (encoder
// ticks, position, velocity); current and temperature have no sign.
//
// It takes part in WPILib's motor-safety watchdog, off at the start as for
// WPILib's own CAN motor controllers: once enabled (SetSafetyEnabled), a motor
// whose throttle is not set within its expiration is stopped and the driver
// station's message names it (GetDescription). The controller's own watchdog,
// its heartbeats, stops every channel when the robot is disabled or the
// program ends, whatever this one says.
//
// It is a Sendable under its device's name in the registry (OrvexQuad[1,0] for
// channel 0 of the controller at device number 1, OrvexSmall[3]): a motor
// controller in test mode, its throttle settable, its readings beside it.
// Nothing of it allocates once made; every member may be called from any
// thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include "orvex/OrvexDevice.hpp"
#include "orvex/wpilib/Season.hpp"
#include "orvex/wpilib/Velocity.hpp"

namespace orvex::wpilib {

// The readings of a motor, for Read and GetTimestamp.
enum class Signal {
  Current,      // GetCurrentAmps
  Temperature,  // GetTemperatureCelsius: the controller's
  Position,     // GetPosition
  Velocity,     // GetVelocity: from the encoder's counts
};

class OrvexQuadMotors;

class OrvexMotor : public season::robot::MotorController,
                   public season::robot::MotorSafety,
                   public season::sendable::Sendable,
                   public season::sendable::SendableHelper<OrvexMotor> {
 public:
  OrvexMotor(const OrvexMotor&) = delete;
  OrvexMotor& operator=(const OrvexMotor&) = delete;
  OrvexMotor(OrvexMotor&&) = delete;
  OrvexMotor& operator=(OrvexMotor&&) = delete;
  ~OrvexMotor() override = default;

  // The FPGA time of a receive time: seconds on the clock of WPILib's Timer
  // (GetFPGATimestamp in 2026, GetMonotonicTimestamp in 2027), which is the
  // device API's.
  static season::units::second_t ToTimestamp(Microseconds received) {
    return season::units::second_t{std::chrono::duration<double>(received).count()};
  }

  // Sets the throttle, -1 to 1 (beyond that -1 or 1, NaN 0), and feeds the
  // watchdog.
  void SetThrottle(double throttle) ORVEX_WPILIB_THROTTLE_OVERRIDE {
    const double clamped = std::isnan(throttle) ? 0.0 : std::clamp(throttle, -1.0, 1.0);
    throttle_.store(clamped);
    static_cast<void>(send(clamped));
    Feed();
  }
  // The throttle last set, as given (before inversion); 0 after a stop or a
  // disable.
  double GetThrottle() const ORVEX_WPILIB_THROTTLE_OVERRIDE { return throttle_.load(); }
#if ORVEX_WPILIB_SEASON == 2026
  void Set(double throttle) override { SetThrottle(throttle); }
  double Get() const override { return GetThrottle(); }
#endif

  // The throttle that gives this voltage at the battery's voltage now.
  void SetVoltage(season::units::volt_t output) override {
    SetThrottle(output.value() / season::robot::RobotController::GetBatteryVoltage().value());
  }

  // Inverts the commands from the next one on, and the signed readings.
  void SetInverted(bool isInverted) override { inverted_.store(isInverted); }
  bool GetInverted() const override { return inverted_.load(); }

  // Disables the channel's motor (it coasts) until the next throttle.
  void Disable() override {
    throttle_.store(0.0);
    static_cast<void>(OrvexLib_disable(device_.handle(), channel_));
  }
  // Throttle 0, without feeding the watchdog.
  void StopMotor() override {
    throttle_.store(0.0);
    static_cast<void>(OrvexLib_setSpeed(device_.handle(), channel_, 0.0));
  }
  // "OrvexQuad 1 channel 0", "OrvexSmall 3".
  std::string GetDescription() const override { return description_; }

  // A reading as the motor sees it (signed readings inverted with it), with
  // its receive time and state.
  Reading Read(Signal signal) const {
    switch (signal) {
      case Signal::Current: return sample(Quantity::CurrentAmps, channel_);
      case Signal::Temperature: return sample(Quantity::TemperatureCelsius, 0);
      case Signal::Position: return signed_(sample(Quantity::EncoderDistance, channel_));
      case Signal::Velocity: break;
    }
    const Reading ticks = takeCount();
    const auto [ticksPerSecond, received] = velocity_.Get();
    return signed_({ticksPerSecond * distancePerTick_.load(), received, ticks.state, ticks.updates});
  }
  // Amps, without sign; 0 before the first reply.
  double GetCurrentAmps() const { return Read(Signal::Current).value; }
  // The controller's, degrees Celsius; NaN for a model without it (OrvexSmall).
  double GetTemperatureCelsius() const { return Read(Signal::Temperature).value; }
  // The encoder count times the distance per tick (ticks until it is set).
  double GetPosition() const { return Read(Signal::Position).value; }
  // The distance per second from the two latest encoder counts; 0 before two
  // counts and after a reset. Reading it (or Periodic()) takes each new count.
  double GetVelocity() const { return Read(Signal::Velocity).value; }
  // The encoder count since the last reset.
  // 0 when the device cannot be read (moved from or closed).
  std::int64_t GetEncoderTicks() const {
    const double ticks = signed_(sample(Quantity::EncoderTicks, channel_)).value;
    return std::isnan(ticks) ? 0 : static_cast<std::int64_t>(ticks);
  }
  // When a reading's latest value arrived, as WPILib's FPGA time, for
  // latency compensation; 0 before the first reply.
  season::units::second_t GetTimestamp(Signal signal) const {
    return ToTimestamp(Read(signal).received);
  }

  // Sets the encoder count to 0; the velocity starts again after it.
  Status ResetEncoder() {
    velocity_.Reset(now());
    return OrvexLib_resetEncoder(device_.handle(), channel_);
  }
  // The distance a tick stands for: the unit of the position and velocity.
  Status SetDistancePerTick(double distancePerTick) {
    const Status status = OrvexLib_setDistancePerTick(device_.handle(), channel_, distancePerTick);
    if (status) distancePerTick_.store(distancePerTick);
    return status;
  }

  void InitSendable(season::sendable::SendableBuilder& builder) override {
    builder.SetSmartDashboardType("Motor Controller");
    builder.SetActuator(true);
#if ORVEX_WPILIB_SEASON == 2026
    builder.SetSafeState([this] { Disable(); });
#endif
    builder.AddDoubleProperty("Value", [this] { return GetThrottle(); },
                              [this](double throttle) { SetThrottle(throttle); });
    builder.AddDoubleProperty("Current (A)", [this] { return GetCurrentAmps(); }, nullptr);
    builder.AddDoubleProperty("Velocity", [this] { return GetVelocity(); }, nullptr);
    builder.AddDoubleProperty("Position", [this] { return GetPosition(); }, nullptr);
    if (!std::isnan(GetTemperatureCelsius())) {
      builder.AddDoubleProperty("Temperature (C)", [this] { return GetTemperatureCelsius(); }, nullptr);
    }
  }

  // Takes the channel's latest encoder count into the velocity, if it is new.
  Reading takeCount() const {
    const Reading ticks = sample(Quantity::EncoderTicks, channel_);
    velocity_.Update(ticks.value, ticks.received);
    return ticks;
  }

 protected:
  // A motor of a channel of the open device, which outlives it; `channels`,
  // the device's, names it.
  OrvexMotor(const orvex::detail::Device& device, int channel, int channels)
      : device_(device), channel_(channel),
        description_(std::string(device.model()) + " " + std::to_string(device.number()) +
                     (channels > 1 ? " channel " + std::to_string(channel) : "")) {
    if (channels > 1) {
      season::Register(this, device.model(), device.number(), channel);
    } else {
      season::Register(this, device.model(), device.number());
    }
  }

 private:
  friend class OrvexQuadMotors;

  Status send(double throttle) {
    return OrvexLib_setSpeed(device_.handle(), channel_, inverted_.load() ? -throttle : throttle);
  }
  Reading sample(Quantity quantity, int index) const {
    OrvexLib_Sample sample{};
    if (OrvexLib_read(device_.handle(), static_cast<std::int32_t>(quantity), index, &sample) != ORVEXLIB_OK) {
      return {std::numeric_limits<double>::quiet_NaN(), Microseconds{}, State::NeverReceived, 0};
    }
    return orvex::detail::toReading(sample);
  }
  Reading signed_(Reading reading) const {
    if (inverted_.load()) reading.value = -reading.value;
    return reading;
  }

  const orvex::detail::Device& device_;
  const int channel_;
  const std::string description_;
  std::atomic<double> throttle_{0.0};
  std::atomic<bool> inverted_{false};
  std::atomic<double> distancePerTick_{1.0};
  mutable detail::Velocity velocity_;
};

}  // namespace orvex::wpilib
