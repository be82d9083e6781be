// A four-channel controller's four motors: each channel an
// orvex::wpilib::OrvexMotor of its own, made with the controller and gone with
// it. The controller's alert and log follow it from orvex::wpilib::Periodic().
//
//   orvex::wpilib::OrvexQuadMotors drive{1};
//   frc::DifferentialDrive robotDrive{drive.Motor(0), drive.Motor(1)};
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "orvex/OrvexQuad.hpp"
#include "orvex/wpilib/OrvexMotor.hpp"
#include "orvex/wpilib/Periodic.hpp"

namespace orvex::wpilib {

class OrvexQuadMotors {
 public:
  // Opens the controller; throws orvex::Error if the number is out of range
  // or open already.
  explicit OrvexQuadMotors(int deviceNumber) : OrvexQuadMotors(orvex::OrvexQuad(deviceNumber)) {}
  // Takes a controller the device API opened.
  explicit OrvexQuadMotors(orvex::OrvexQuad device)
      : device_(std::move(device)), motors_(make(device_)), watch_(device_, pointers(motors_), kChannels) {}
  // The motors refer to the controller where it is: it stays there.
  OrvexQuadMotors(const OrvexQuadMotors&) = delete;
  OrvexQuadMotors& operator=(const OrvexQuadMotors&) = delete;

  static constexpr int kChannels = orvex::OrvexQuad::kChannels;

  // A channel's motor, channel 0 to 3; throws std::out_of_range beyond.
  OrvexMotor& Motor(int channel) {
    if (channel < 0 || channel >= kChannels) {
      throw std::out_of_range(std::string(device_.model()) + " " + std::to_string(device_.number()) +
                              ": channel " + std::to_string(channel) + " is not 0 to 3");
    }
    return *motors_[static_cast<std::size_t>(channel)];
  }

  // The controller in the device API, for what the motors do not offer.
  orvex::OrvexQuad& Device() { return device_; }

 private:
  using Motors = std::array<std::unique_ptr<OrvexMotor>, kChannels>;
  static Motors make(const orvex::OrvexQuad& device) {
    Motors motors;
    for (int channel = 0; channel < kChannels; ++channel) {
      motors[static_cast<std::size_t>(channel)].reset(new OrvexMotor(device, channel, kChannels));
    }
    return motors;
  }
  static std::vector<OrvexMotor*> pointers(const Motors& motors) {
    std::vector<OrvexMotor*> all;
    for (const auto& motor : motors) all.push_back(motor.get());
    return all;
  }

  // Gone in the reverse order: the watch, the motors, then the controller.
  orvex::OrvexQuad device_;
  Motors motors_;
  detail::DeviceWatch watch_;
};

}  // namespace orvex::wpilib
