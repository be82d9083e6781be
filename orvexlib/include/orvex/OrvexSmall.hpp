// The single-channel controller OrvexSmall: one object per controller, at
// its CAN device number 1 to 63 on bus 0 (see orvex/OrvexDevice.hpp). Its
// one channel is 0.
#pragma once

#include "orvex/OrvexDevice.hpp"

namespace orvex {

class OrvexSmall : public detail::Device {
 public:
  // Opens the controller; throws orvex::Error if the number is out of range
  // or already open (as either model).
  explicit OrvexSmall(int deviceNumber)
      : Device(detail::openDevice(OrvexLib_openSmall, deviceNumber, "OrvexSmall"), "OrvexSmall",
               deviceNumber) {}

  Status setSpeed(double speed) { return OrvexLib_setSpeed(handle(), 0, speed); }
  Status disable() { return OrvexLib_disable(handle(), 0); }
  Status configure(int frequencyHz) { return OrvexLib_configure(handle(), 0, frequencyHz); }
  Status resetEncoder() { return OrvexLib_resetEncoder(handle(), 0); }
  Status setDistancePerTick(double distancePerTick) {
    return OrvexLib_setDistancePerTick(handle(), 0, distancePerTick);
  }

  Reading currentAmps() const { return read(Quantity::CurrentAmps, 0); }
  Reading encoderTicks() const { return read(Quantity::EncoderTicks, 0); }
  Reading encoderDistance() const { return read(Quantity::EncoderDistance, 0); }

  TextReading firmwareVersion() const { return text(ORVEXLIB_TEXT_FIRMWARE); }
  TextReading hardwareVersion() const { return text(ORVEXLIB_TEXT_HARDWARE); }
  TextReading serialNumber() const { return text(ORVEXLIB_TEXT_SERIAL); }
};

}  // namespace orvex
