// The four-channel controller OrvexQuad: one object per controller, at its
// CAN device number 1 to 63 on bus 0 (see orvex/OrvexDevice.hpp).
//
//   orvex::OrvexQuad drive(1);
//   drive.setSpeed(0, 0.5);
//   orvex::Reading amps = drive.currentAmps(0);  // never blocks
//   if (amps.fresh()) ...
#pragma once

#include "orvex/OrvexDevice.hpp"

namespace orvex {

class OrvexQuad : public detail::Device {
 public:
  static constexpr int kChannels = 4;

  // Opens the controller; throws orvex::Error if the number is out of range
  // or already open.
  explicit OrvexQuad(int deviceNumber)
      : Device(detail::openDevice(OrvexLib_openQuad, deviceNumber, "OrvexQuad"), "OrvexQuad",
               deviceNumber) {}

  // Commands, channel 0 to 3, sent at once.
  Status setSpeed(int channel, double speed) { return OrvexLib_setSpeed(handle(), channel, speed); }
  Status disable(int channel) { return OrvexLib_disable(handle(), channel); }
  Status configure(int channel, int frequencyHz) {
    return OrvexLib_configure(handle(), channel, frequencyHz);
  }
  Status resetEncoder(int channel) { return OrvexLib_resetEncoder(handle(), channel); }
  // encoderDistance() is ticks times this (1 at the open).
  Status setDistancePerTick(int channel, double distancePerTick) {
    return OrvexLib_setDistancePerTick(handle(), channel, distancePerTick);
  }

  // Readings, channel 0 to 3; each is polled from its first read on.
  // speedRpm() has no sign: 0 to 65535 rpm whichever way the motor turns.
  Reading currentAmps(int channel) const { return read(Quantity::CurrentAmps, channel); }
  Reading speedRpm(int channel) const { return read(Quantity::SpeedRpm, channel); }
  Reading temperatureCelsius() const { return read(Quantity::TemperatureCelsius, 0); }
  Reading encoderTicks(int channel) const { return read(Quantity::EncoderTicks, channel); }
  Reading encoderDistance(int channel) const { return read(Quantity::EncoderDistance, channel); }

  TextReading firmwareVersion() const { return text(ORVEXLIB_TEXT_FIRMWARE); }
  TextReading hardwareVersion() const { return text(ORVEXLIB_TEXT_HARDWARE); }
  TextReading serialNumber() const { return text(ORVEXLIB_TEXT_SERIAL); }
};

}  // namespace orvex
