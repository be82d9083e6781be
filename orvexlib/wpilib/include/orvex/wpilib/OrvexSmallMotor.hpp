// A single-channel controller as one orvex::wpilib::OrvexMotor: it opens the
// controller and closes it with itself. The controller's alert and log
// follow it from orvex::wpilib::Periodic().
//
//   orvex::wpilib::OrvexSmallMotor arm{3};
//   arm.SetVoltage(feedforward.Calculate(velocity));
#pragma once

#include <utility>

#include "orvex/OrvexSmall.hpp"
#include "orvex/wpilib/OrvexMotor.hpp"
#include "orvex/wpilib/Periodic.hpp"

namespace orvex::wpilib {

namespace detail {
// The controller, made before the motor that refers to it and gone after it.
struct SmallDevice {
  orvex::OrvexSmall device;
};
}  // namespace detail

class OrvexSmallMotor : private detail::SmallDevice, public OrvexMotor {
 public:
  // Opens the controller; throws orvex::Error if the number is out of range
  // or open already.
  explicit OrvexSmallMotor(int deviceNumber) : OrvexSmallMotor(orvex::OrvexSmall(deviceNumber)) {}
  // Takes a controller the device API opened.
  explicit OrvexSmallMotor(orvex::OrvexSmall small)
      : SmallDevice{std::move(small)}, OrvexMotor(device, 0, 1), watch_(device, {this}, 1) {}

  // The controller in the device API, for what the motor does not offer.
  orvex::OrvexSmall& Device() { return device; }

 private:
  detail::DeviceWatch watch_;
};

}  // namespace orvex::wpilib
