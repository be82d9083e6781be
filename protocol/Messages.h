// The payloads of the controllers' messages (catalogue in Catalogue.h): the
// bytes of each request and command, and how each reply reads, each through
// the signals protocol/orvex.dbc gives it (protocol/OrvexDbc.h). Every frame
// is 8 bytes and bytes without a signal are 0. Everything that builds or
// reads a payload, in a driver or a device library, does it here.
//
// The simulated controllers encode their replies from physical units with
// their own arithmetic, so that a fault on either side shows in the tests.
#pragma once

#include <cmath>
#include <cstdint>

#include "protocol/OrvexDbc.h"

namespace Orvex {

// The raw value of `signal` as `Integer`, which must hold all of them: a
// signal made wider in the file fails the build here rather than being cut.
template <const Dbc::Signal& signal, typename Integer>
constexpr Integer rawAs(const Frame& frame) {
  static_assert(Dbc::holds<Integer>(signal), "the signal is wider than its reader's type");
  return static_cast<Integer>(Dbc::rawValue(frame, signal));
}

// ---- Requests and commands ----------------------------------------------

// |speed x 100| truncated toward zero to an unsigned 32-bit integer, saturating:
// NaN gives 0, 2^32 and beyond (and infinity) give 4294967295.
inline std::uint32_t speedMagnitude(double scaled) {
  const double magnitude = std::fabs(scaled);
  if (std::isnan(magnitude)) return 0;
  if (magnitude >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(magnitude);
}

// Each frame is built as one 64-bit word and stored whole (Signals.h's
// frameOf): patching bytes into a zeroed frame stalled on x86 and was most
// of a speed command's cost.

// MotorIndex alone: DisableMotor, CurrentQuery, SpeedQuery, ResetEncoder.
// The index is sent as its bit pattern, never checked; the single-channel
// model sends motor 0.
inline Frame motorFrame(signed char motor) {
  return Dbc::frameOf(Dbc::place(Dbc::DisableMotor::MotorIndex, motor));
}

// ConfigureFrequency: the motor and the frequency's bits that fit its
// signal (0-15); higher bits are not sent.
inline Frame configurationFrame(signed char motor, std::int32_t frequency) {
  namespace Message = Dbc::ConfigureFrequency;
  return Dbc::frameOf(Dbc::place(Message::MotorIndex, motor) |
                      Dbc::place(Message::Frequency, frequency));
}

// SetMotorSpeed: the motor, |speed x 100| (its low bits, as many as the
// signal has), and whether speed x 100 is >= 0 and <= 0: zero sets both,
// NaN neither.
inline Frame speedFrame(signed char motor, double speed) {
  namespace Message = Dbc::SetMotorSpeed;
  const double scaled = speed * 100.0;
  return Dbc::frameOf(Dbc::place(Message::MotorIndex, motor) |
                      Dbc::place(Message::SpeedMagnitude, speedMagnitude(scaled)) |
                      Dbc::place(Message::SpeedNotNegative, scaled >= 0.0 ? 1 : 0) |
                      Dbc::place(Message::SpeedNotPositive, scaled <= 0.0 ? 1 : 0));
}

// ---- Replies and periodic frames ----------------------------------------

// DeviceNumberReply and FrequencyReply. The frequency reply carries only the
// low byte of what ConfigureFrequency set.
constexpr std::uint8_t deviceNumber(const Frame& reply) {
  return rawAs<Dbc::DeviceNumberReply::DeviceNumber, std::uint8_t>(reply);
}
constexpr std::uint8_t frequency(const Frame& reply) {
  return rawAs<Dbc::FrequencyReply::FrequencyLowByte, std::uint8_t>(reply);
}

// Motor current (CurrentReply) as the four-channel model sends it: whole amps
// plus hundredths.
constexpr double quadCurrent(const Frame& reply) {
  return Dbc::physicalValue(reply, Dbc::CurrentReply::CurrentWhole) +
         Dbc::physicalValue(reply, Dbc::CurrentReply::CurrentFraction);
}

// Motor current (CurrentReply) as the single-channel model sends it: both signals'
// raw values are whole amps that add up, 0-510.
constexpr double smallCurrent(const Frame& reply) {
  return static_cast<double>(Dbc::rawValue(reply, Dbc::CurrentReply::CurrentWhole)) +
         static_cast<double>(Dbc::rawValue(reply, Dbc::CurrentReply::CurrentFraction));
}

// Controller temperature (TemperatureReply, four-channel model): whole degrees Celsius
// plus hundredths.
constexpr double temperature(const Frame& reply) {
  return Dbc::physicalValue(reply, Dbc::TemperatureReply::TemperatureWhole) +
         Dbc::physicalValue(reply, Dbc::TemperatureReply::TemperatureFraction);
}

// Motor speed (SpeedReply, four-channel model): revolutions per minute, unsigned,
// never negative.
constexpr double speedRpm(const Frame& reply) {
  static_assert(!Dbc::SpeedReply::Speed.isSigned, "the speed has no sign");
  return Dbc::physicalValue(reply, Dbc::SpeedReply::Speed);
}

// Encoder count: the single-channel EncoderCountReply and the four-channel
// periodic EncoderPeriodic0-3, a two's-complement count.
constexpr std::int32_t encoderCount(const Frame& frame) {
  return rawAs<Dbc::EncoderCountReply::EncoderCount, std::int32_t>(frame);
}

// Serial number (SerialReply1-3): one unsigned 32-bit word each.
constexpr std::uint32_t serialWord(const Frame& reply) {
  return rawAs<Dbc::SerialReply1::SerialWord1, std::uint32_t>(reply);
}

// Firmware version (FirmwareReply).
struct Firmware {
  std::uint8_t major, minor, patch;
};
constexpr Firmware firmware(const Frame& reply) {
  namespace Message = Dbc::FirmwareReply;
  return {rawAs<Message::FirmwareMajor, std::uint8_t>(reply),
          rawAs<Message::FirmwareMinor, std::uint8_t>(reply),
          rawAs<Message::FirmwarePatch, std::uint8_t>(reply)};
}

// Hardware version (HardwareReply): the model code and the version number.
constexpr auto kQuadModelCode =
    static_cast<std::uint8_t>(Dbc::HardwareReply::ModelCodeValues::OrvexQuad);
constexpr auto kSmallModelCode =
    static_cast<std::uint8_t>(Dbc::HardwareReply::ModelCodeValues::OrvexSmall);
struct Hardware {
  std::uint8_t model, version;
};
constexpr Hardware hardware(const Frame& reply) {
  namespace Message = Dbc::HardwareReply;
  return {rawAs<Message::ModelCode, std::uint8_t>(reply),
          rawAs<Message::HardwareVersion, std::uint8_t>(reply)};
}

// Messages that one function above builds or reads share its layout.
static_assert(Dbc::sameLayout(Dbc::CurrentQuery::kMessage, Dbc::DisableMotor::kMessage) &&
                  Dbc::sameLayout(Dbc::SpeedQuery::kMessage, Dbc::DisableMotor::kMessage) &&
                  Dbc::sameLayout(Dbc::ResetEncoder::kMessage, Dbc::DisableMotor::kMessage),
              "orvex.dbc: a request motorFrame builds differs from disable motor's layout");
static_assert(
    Dbc::sameLayout(Dbc::EncoderPeriodic0::kMessage, Dbc::EncoderCountReply::kMessage) &&
        Dbc::sameLayout(Dbc::EncoderPeriodic1::kMessage, Dbc::EncoderCountReply::kMessage) &&
        Dbc::sameLayout(Dbc::EncoderPeriodic2::kMessage, Dbc::EncoderCountReply::kMessage) &&
        Dbc::sameLayout(Dbc::EncoderPeriodic3::kMessage, Dbc::EncoderCountReply::kMessage),
    "orvex.dbc: an encoder frame encoderCount reads differs from the count reply's layout");
static_assert(Dbc::sameLayout(Dbc::SerialReply2::kMessage, Dbc::SerialReply1::kMessage) &&
                  Dbc::sameLayout(Dbc::SerialReply3::kMessage, Dbc::SerialReply1::kMessage),
              "orvex.dbc: a serial reply serialWord reads differs from the first one's layout");

}  // namespace Orvex
