// What the device classes share (orvex/OrvexQuad.hpp, orvex/OrvexSmall.hpp,
// orvex/VenliBoard.hpp): readings with their receive time and state,
// statuses and errors, the platform's clock and the process-wide settings.
// Header-only over the C functions of orvex/OrvexLib.h, so that one library
// binary serves every C++ compiler.
//
// A device object owns its open device: its constructor opens it (throwing
// orvex::Error when it cannot), its destructor closes it; it moves, never
// copies. Readings never block and never send; commands send one frame at
// once and return a Status. Every member may be called from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "orvex/OrvexLib.h"

namespace orvex {

using Microseconds = std::chrono::microseconds;

// The platform's clock: the receive times' (OrvexLib_nowMicros).
inline Microseconds now() { return Microseconds(OrvexLib_nowMicros()); }

// A call's result: ok, or an error with its text.
class Status {
 public:
  constexpr Status(OrvexLib_Status code = ORVEXLIB_OK) : code_(code) {}  // NOLINT: from the C result
  constexpr bool ok() const { return code_ == ORVEXLIB_OK; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr OrvexLib_Status code() const { return code_; }
  const char* text() const { return OrvexLib_statusText(code_); }

 private:
  OrvexLib_Status code_;
};

// Thrown by a constructor that cannot open its device, and by reads given a
// channel or input the device lacks.
class Error : public std::runtime_error {
 public:
  explicit Error(Status status, const std::string& what)
      : std::runtime_error(what + ": " + status.text()), status_(status) {}
  Status status() const { return status_; }

 private:
  Status status_;
};

enum class State : std::int32_t {
  NeverReceived = ORVEXLIB_NEVER_RECEIVED,  // no reply yet: the value is 0
  Fresh = ORVEXLIB_FRESH,                   // the latest poll was answered
  Stale = ORVEXLIB_STALE,                   // no reply lately, or no longer polled
};

// A reading as the bus thread last received it.
struct Reading {
  double value = 0.0;       // in the unit the reading's name says
  Microseconds received{};  // when it arrived, on the platform's clock (now())
  State state = State::NeverReceived;
  std::uint32_t updates = 0;  // replies taken so far

  bool fresh() const { return state == State::Fresh; }
  // How long ago it arrived.
  Microseconds age() const { return now() - received; }
};

// A controller's text (firmware, hardware, serial number) and its state.
struct TextReading {
  std::string text;  // "" before any reply
  Microseconds received{};
  State state = State::NeverReceived;
};

// The readings, for waitForUpdate.
enum class Quantity : std::int32_t {
  CurrentAmps = ORVEXLIB_READING_CURRENT_AMPS,
  SpeedRpm = ORVEXLIB_READING_SPEED_RPM,
  TemperatureCelsius = ORVEXLIB_READING_TEMPERATURE_CELSIUS,
  EncoderTicks = ORVEXLIB_READING_ENCODER_TICKS,
  EncoderDistance = ORVEXLIB_READING_ENCODER_DISTANCE,
  InputRaw = ORVEXLIB_READING_INPUT_RAW,
  InputVolts = ORVEXLIB_READING_INPUT_VOLTS,
};

// The process-wide settings of the bus thread (OrvexLib_setSetting).
namespace settings {
// A reading nobody reads for this long is no longer polled (1 s at load).
inline Status setPollExpiry(std::chrono::milliseconds expiry) {
  return OrvexLib_setSetting(ORVEXLIB_SETTING_POLL_EXPIRY_MS, static_cast<std::int32_t>(expiry.count()));
}
// Rounds without a reply before a reading is stale (3 at load).
inline Status setStaleRounds(int rounds) {
  return OrvexLib_setSetting(ORVEXLIB_SETTING_STALE_ROUNDS, rounds);
}
// How long an exchange waits for a late reply past its pause (20 ms at load).
inline Status setLateReplyWait(std::chrono::milliseconds wait) {
  return OrvexLib_setSetting(ORVEXLIB_SETTING_LATE_REPLY_MS, static_cast<std::int32_t>(wait.count()));
}
// 0 normal scheduling, 1-99 a real-time priority where the system permits it
// (recommended on the robot: a missed heartbeat stops the motors).
inline Status setBusPriority(int priority) {
  return OrvexLib_setSetting(ORVEXLIB_SETTING_BUS_PRIORITY, priority);
}
inline int busPriorityInEffect() {
  std::int32_t value = 0;
  OrvexLib_getSetting(ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT, &value);
  return value;
}
}  // namespace settings

namespace detail {

inline Reading toReading(const OrvexLib_Sample& sample) {
  return {sample.value, Microseconds(sample.receivedMicros), static_cast<State>(sample.state),
          sample.updates};
}

// An open device, closed with its owner.
class Device {
 public:
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  Device(Device&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}
  Device& operator=(Device&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
  }
  ~Device() { close(); }

  // The C handle, for the functions of orvex/OrvexLib.h; 0 once moved from.
  OrvexLib_Handle handle() const { return handle_; }

  // Whether the device answers its polls (false once its readings went
  // unanswered for the stale rounds, until it answers again).
  bool answering() const {
    std::int32_t answering = 0;
    return OrvexLib_answering(handle_, &answering) == ORVEXLIB_OK && answering != 0;
  }

  // Any reading by its quantity; waitForUpdate waits for its next reply at
  // most `timeout` (the latest reading, not fresh, when none came).
  Reading read(Quantity quantity, int index) const {
    OrvexLib_Sample sample{};
    check(OrvexLib_read(handle_, static_cast<std::int32_t>(quantity), index, &sample), "read");
    return toReading(sample);
  }
  Reading waitForUpdate(Quantity quantity, int index, std::chrono::milliseconds timeout) const {
    OrvexLib_Sample sample{};
    const Status status = OrvexLib_waitForUpdate(handle_, static_cast<std::int32_t>(quantity), index,
                                                 static_cast<std::int32_t>(timeout.count()), &sample);
    if (status.code() != ORVEXLIB_ERROR_TIMEOUT) check(status, "waitForUpdate");
    return toReading(sample);
  }

 protected:
  explicit Device(OrvexLib_Handle handle) : handle_(handle) {}

  static void check(Status status, const std::string& what) {
    if (!status.ok()) throw Error(status, what);
  }

  TextReading text(std::int32_t which) const {
    char buffer[ORVEXLIB_TEXT_CAPACITY] = "";
    OrvexLib_Sample sample{};
    check(OrvexLib_readText(handle_, which, buffer, sizeof buffer, &sample), "readText");
    return {buffer, Microseconds(sample.receivedMicros), static_cast<State>(sample.state)};
  }

 private:
  void close() {
    if (handle_ != 0) OrvexLib_close(std::exchange(handle_, 0));
  }

  OrvexLib_Handle handle_;
};

// Opens a controller model: the handle, or an Error.
inline OrvexLib_Handle openDevice(OrvexLib_Status (*open)(std::int32_t, OrvexLib_Handle*),
                                  std::int32_t number, const char* model) {
  OrvexLib_Handle handle = 0;
  const Status status = open(number, &handle);
  if (!status.ok()) throw Error(status, std::string(model) + " " + std::to_string(number));
  return handle;
}

}  // namespace detail
}  // namespace orvex
