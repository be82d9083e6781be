// What the layer's C++ tests share: the fake device API and the stand-ins
// reset before each test, one clock for both, the commands a device got, a
// sendable builder that records what a motor shows, and the motor
// interface's command under the season's name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FakeOrvexLib.h"
#include "StandIn.hpp"
#include "orvex/wpilib/OrvexQuadMotors.hpp"
#include "orvex/wpilib/OrvexSmallMotor.hpp"
#include "orvex/wpilib/Periodic.hpp"

namespace season = orvex::wpilib::season;

class Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    standin::reset();
  }
  void TearDown() override { orvex::wpilib::StopLogging(); }

  // The platform's clock, the device API's and WPILib's alike.
  static void at(std::int64_t micros) {
    fake::nowMicros = micros;
    standin::timeMicros = static_cast<std::uint64_t>(micros);
  }

  // The commands of one kind sent so far, as "channel:value".
  static std::vector<std::string> sent(const std::string& what) {
    std::vector<std::string> found;
    for (const fake::Command& command : fake::commands) {
      if (command.what == what) {
        found.push_back(std::to_string(command.channel) + ":" + std::to_string(command.value));
      }
    }
    return found;
  }
};

// The motor interface's command, as WPILib's classes (DifferentialDrive) call it.
inline void command(season::robot::MotorController& motor, double throttle) {
#if ORVEX_WPILIB_SEASON == 2026
  motor.Set(throttle);
#else
  motor.SetThrottle(throttle);
#endif
}

// What a sendable showed: its type, whether an actuator, its safe state
// (2026) and its double properties.
struct RecordingBuilder : season::sendable::SendableBuilder {
  struct Property {
    std::function<double()> getter;
    std::function<void(double)> setter;
  };
  std::string type;
  bool actuator = false;
  std::function<void()> safeState;
  std::map<std::string, Property> properties;

  void SetSmartDashboardType(std::string_view value) override { type = value; }
  void SetActuator(bool value) override { actuator = value; }
#if ORVEX_WPILIB_SEASON == 2026
  void SetSafeState(std::function<void()> func) override { safeState = std::move(func); }
#endif
  void AddDoubleProperty(std::string_view key, std::function<double()> getter,
                         std::function<void(double)> setter) override {
    properties[std::string(key)] = {std::move(getter), std::move(setter)};
  }
};
