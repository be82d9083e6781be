// The WPILib the layer is built with, 2026 (frc::, units::, wpi:: sendable,
// .h headers) or 2027 (wpi::, wpi::units::, wpi::util:: sendable, .hpp
// headers), found by its headers (or set: -DORVEX_WPILIB_SEASON=2027), and
// its names under one spelling in orvex::wpilib::season, so that the layer's
// classes are written once for both.
#pragma once

#include <string_view>

#if !defined(ORVEX_WPILIB_SEASON)
#if __has_include(<frc/motorcontrol/MotorController.h>)
#define ORVEX_WPILIB_SEASON 2026
#elif __has_include(<wpi/hardware/motor/MotorController.hpp>)
#define ORVEX_WPILIB_SEASON 2027
#else
#error "orvex/wpilib needs WPILib's headers (2026 or 2027) on the include path"
#endif
#endif

#if ORVEX_WPILIB_SEASON == 2026
#include <frc/Alert.h>
#include <frc/DataLogManager.h>
#include <frc/MotorSafety.h>
#include <frc/RobotController.h>
#include <frc/motorcontrol/MotorController.h>
#include <units/time.h>
#include <units/voltage.h>
#include <wpi/DataLog.h>
#include <wpi/sendable/Sendable.h>
#include <wpi/sendable/SendableBuilder.h>
#include <wpi/sendable/SendableHelper.h>
#include <wpi/sendable/SendableRegistry.h>
// 2026's motor interface says Set and Get; SetThrottle is the layer's own.
#define ORVEX_WPILIB_THROTTLE_OVERRIDE
namespace orvex::wpilib::season {
namespace robot = ::frc;
namespace sendable = ::wpi;
namespace units = ::units;
inline constexpr auto kErrorAlert = robot::Alert::AlertType::kError;
// In test mode's list (LiveWindow), as WPILib's own motor controllers are.
template <typename... Name>
void Register(sendable::Sendable* motor, Name... name) {
  sendable::SendableRegistry::AddLW(motor, name...);
}
}  // namespace orvex::wpilib::season
#elif ORVEX_WPILIB_SEASON == 2027
#include <wpi/datalog/DataLog.hpp>
#include <wpi/driverstation/Alert.hpp>
#include <wpi/hardware/motor/MotorController.hpp>
#include <wpi/hardware/motor/MotorSafety.hpp>
#include <wpi/system/DataLogManager.hpp>
#include <wpi/system/RobotController.hpp>
#include <wpi/units/time.hpp>
#include <wpi/units/voltage.hpp>
#include <wpi/util/sendable/Sendable.hpp>
#include <wpi/util/sendable/SendableBuilder.hpp>
#include <wpi/util/sendable/SendableHelper.hpp>
#include <wpi/util/sendable/SendableRegistry.hpp>
#define ORVEX_WPILIB_THROTTLE_OVERRIDE override
namespace orvex::wpilib::season {
namespace robot = ::wpi;
namespace sendable = ::wpi::util;
namespace units = ::wpi::units;
inline constexpr auto kErrorAlert = robot::Alert::Level::HIGH;
template <typename... Name>
void Register(sendable::Sendable* motor, Name... name) {
  sendable::SendableRegistry::Add(motor, name...);
}
}  // namespace orvex::wpilib::season
#else
#error "ORVEX_WPILIB_SEASON is 2026 or 2027"
#endif
