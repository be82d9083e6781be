// The layer's robot-loop call and its log. Call orvex::wpilib::Periodic()
// once a loop, from RobotPeriodic(): it keeps every open controller's alert
// on its health, takes each motor's new encoder counts into its velocity,
// and, once StartLogging() was called, appends every new reading to the log.
// It allocates nothing.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvex/OrvexDevice.hpp"
#include "orvex/wpilib/OrvexMotor.hpp"
#include "orvex/wpilib/Season.hpp"

namespace orvex::wpilib {

// The prefix of the log's entries: Orvex/OrvexQuad[1,0]/CurrentAmps.
inline constexpr std::string_view kLogPrefix = "Orvex";

namespace detail {

// The registry's name of a channel of the device, or of the device itself.
inline std::string RegistryName(const orvex::detail::Device& device, int channel, bool ofChannel) {
  return std::string(device.model()) + "[" + std::to_string(device.number()) +
         (ofChannel ? "," + std::to_string(channel) : "") + "]";
}

// One reading's entry: each new value once, at its receive time.
class LoggedReading {
 public:
  LoggedReading(wpi::log::DataLog& log, const std::string& name, Quantity quantity, int index)
      : quantity_(quantity), index_(index) {
    if (quantity == Quantity::EncoderTicks) {
      integers_ = std::make_unique<wpi::log::IntegerLogEntry>(log, name);
    } else {
      doubles_ = std::make_unique<wpi::log::DoubleLogEntry>(log, name);
    }
  }

  void Append(OrvexLib_Handle handle) {
    OrvexLib_Sample sample{};
    if (OrvexLib_read(handle, static_cast<std::int32_t>(quantity_), index_, &sample) != ORVEXLIB_OK ||
        sample.receivedMicros == logged_) {
      return;
    }
    logged_ = sample.receivedMicros;
    if (integers_) {
      integers_->Append(static_cast<std::int64_t>(sample.value), sample.receivedMicros);
    } else {
      doubles_->Append(sample.value, sample.receivedMicros);
    }
  }

 private:
  Quantity quantity_;
  int index_;
  std::unique_ptr<wpi::log::DoubleLogEntry> doubles_;
  std::unique_ptr<wpi::log::IntegerLogEntry> integers_;
  std::int64_t logged_ = 0;
};

// The controllers' readings as the log names them.
struct LoggedQuantity {
  Quantity quantity;
  const char* name;
};
inline constexpr std::array<LoggedQuantity, 5> kLoggedQuantities{{
    {Quantity::CurrentAmps, "CurrentAmps"},
    {Quantity::SpeedRpm, "SpeedRpm"},
    {Quantity::TemperatureCelsius, "TemperatureCelsius"},
    {Quantity::EncoderTicks, "EncoderTicks"},
    {Quantity::EncoderDistance, "EncoderDistance"},
}};

class DeviceWatch;

// Every open controller's watch, and the log while logging.
struct Watches {
  std::mutex mutex;
  std::vector<DeviceWatch*> all;
  wpi::log::DataLog* log = nullptr;
  std::string prefix;
};
inline Watches& watches() {
  static Watches instance;
  return instance;
}

// What Periodic() does for one open controller, from its open to its close:
// its alert follows its health, its motors take their new encoder counts,
// and its readings go to the log.
class DeviceWatch {
 public:
  DeviceWatch(const orvex::detail::Device& device, std::vector<OrvexMotor*> motors, int channels)
      : device_(device), motors_(std::move(motors)), channels_(channels),
        alert_(text(device, ORVEXLIB_HEALTH_NOT_ANSWERING), season::kErrorAlert) {
    for (std::int32_t state = 0; state < static_cast<std::int32_t>(texts_.size()); ++state) {
      texts_[static_cast<std::size_t>(state)] = text(device, state);
    }
    Watches& all = watches();
    const std::lock_guard lock(all.mutex);
    if (all.log != nullptr) StartLogging(*all.log, all.prefix);
    all.all.push_back(this);
  }
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;
  ~DeviceWatch() {
    Watches& all = watches();
    const std::lock_guard lock(all.mutex);
    std::erase(all.all, this);
    alert_.Set(false);
  }

  // Under the watches' lock.
  void Update() {
    OrvexLib_Health health{};
    if (OrvexLib_health(device_.handle(), &health) == ORVEXLIB_OK && health.state != shown_ &&
        health.state >= 0 && health.state < static_cast<std::int32_t>(texts_.size())) {
      shown_ = health.state;
      const std::string& text = texts_[static_cast<std::size_t>(health.state)];
      if (!text.empty()) alert_.SetText(text);
      alert_.Set(!text.empty());
    }
    for (OrvexMotor* motor : motors_) static_cast<void>(motor->takeCount());
    for (LoggedReading& reading : logged_) reading.Append(device_.handle());
  }

  void StopLogging() { logged_.clear(); }

  // An entry for each reading the device has (each a read would take), named
  // under the prefix; a reading with fewer indices than channels is the
  // device's own. Under the watches' lock.
  void StartLogging(wpi::log::DataLog& log, std::string_view prefix) {
    logged_.clear();
    for (const LoggedQuantity& logged : kLoggedQuantities) {
      int indices = 0;
      OrvexLib_Sample sample{};
      while (indices < channels_ &&
             OrvexLib_read(device_.handle(), static_cast<std::int32_t>(logged.quantity), indices,
                           &sample) == ORVEXLIB_OK) {
        ++indices;
      }
      for (int index = 0; index < indices; ++index) {
        const std::string name = std::string(prefix) + "/" +
                                 RegistryName(device_, index, channels_ > 1 && indices == channels_) +
                                 "/" + logged.name;
        logged_.emplace_back(log, name, logged.quantity, index);
      }
    }
  }

 private:
  // The alert's text for a health state; "" where it is clear.
  static std::string text(const orvex::detail::Device& device, std::int32_t state) {
    const std::string name = std::string(device.model()) + " " + std::to_string(device.number());
    switch (state) {
      case ORVEXLIB_HEALTH_NOT_ANSWERING:
        return name + " is not answering: check its CAN wiring and its power";
      case ORVEXLIB_HEALTH_HEARTBEATS_FAILING:
        return name + ": its heartbeats do not reach the CAN bus, so it stops its motors";
      case ORVEXLIB_HEALTH_REPLIES_REJECTED:
        return name + ": its replies are rejected (another device at its number?)";
      default:
        return "";
    }
  }

  const orvex::detail::Device& device_;
  std::vector<OrvexMotor*> motors_;
  int channels_;
  season::robot::Alert alert_;
  std::array<std::string, ORVEXLIB_HEALTH_REPLIES_REJECTED + 1> texts_;  // one a health state
  std::int32_t shown_ = ORVEXLIB_HEALTH_NOT_ASKED;
  std::vector<LoggedReading> logged_;
};

}  // namespace detail

// Updates every open controller's alert, its motors' velocities and, while
// logging, its log entries. Call it once a loop, from RobotPeriodic().
inline void Periodic() {
  detail::Watches& all = detail::watches();
  const std::lock_guard lock(all.mutex);
  for (detail::DeviceWatch* watch : all.all) watch->Update();
}

// Logs every reading of every open controller, and of those opened later, to
// this log (WPILib's DataLogManager's by default) under the prefix: each new
// value once, its receive time its timestamp. Entries are named
// <prefix>/<device>/<reading>, the device as the registry names it
// (OrvexQuad[1,0]; the controller's temperature under OrvexQuad[1]); the
// encoder counts are integers, the rest doubles.
inline void StartLogging(wpi::log::DataLog& log = season::robot::DataLogManager::GetLog(),
                         std::string_view prefix = kLogPrefix) {
  detail::Watches& all = detail::watches();
  const std::lock_guard lock(all.mutex);
  all.log = &log;
  all.prefix = prefix;
  for (detail::DeviceWatch* watch : all.all) watch->StartLogging(log, prefix);
}

// Ends the logging (the entries stay in the log).
inline void StopLogging() {
  detail::Watches& all = detail::watches();
  const std::lock_guard lock(all.mutex);
  all.log = nullptr;
  for (detail::DeviceWatch* watch : all.all) watch->StopLogging();
}

}  // namespace orvex::wpilib
