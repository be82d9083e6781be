// What the device classes share (orvex/OrvexQuad.hpp, orvex/OrvexSmall.hpp,
// orvex/VenliBoard.hpp): readings with their receive time and state,
// statuses and errors, the platform's clock and the process-wide settings.
// Header-only over the C functions of orvex/OrvexLib.h, so that one library
// binary serves every C++ compiler.
//
// A device object owns its open device: its constructor opens it (throwing
// orvex::Error, which names the device, when it cannot), its destructor
// closes it; it moves, never copies. Readings never block, never send and
// build nothing on the heap; commands send one frame at once and return a
// Status: not ok when the platform did not send it. Every member may be
// called from any thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "orvex/OrvexLib.h"

namespace orvex {

using Microseconds = std::chrono::microseconds;

// The platform's clock: the receive times' (OrvexLib_nowMicros).
inline Microseconds now() { return Microseconds(OrvexLib_nowMicros()); }

// A call's result: ok, or an error with its text (a command's may be the
// platform's own status of a send that failed).
class [[nodiscard]] Status {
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
// channel or input the device lacks; its text names the device.
class Error : public std::runtime_error {
 public:
  explicit Error(Status status, const std::string& what)
      : std::runtime_error(what + ": " + status.text()), status_(status) {}
  [[nodiscard]] Status status() const { return status_; }

 private:
  Status status_;
};

enum class State : std::int32_t {
  NeverReceived = ORVEXLIB_NEVER_RECEIVED,  // no reply yet: the value is 0
  Fresh = ORVEXLIB_FRESH,                   // its own reply, within its age limit
  Stale = ORVEXLIB_STALE,                   // no reply lately, or no longer polled
};

// What a device's traffic shows (OrvexLib_health): see the C header.
enum class HealthState : std::int32_t {
  NotAsked = ORVEXLIB_HEALTH_NOT_ASKED,
  Answering = ORVEXLIB_HEALTH_ANSWERING,
  NotAnswering = ORVEXLIB_HEALTH_NOT_ANSWERING,
  HeartbeatsFailing = ORVEXLIB_HEALTH_HEARTBEATS_FAILING,
  RepliesRejected = ORVEXLIB_HEALTH_REPLIES_REJECTED,
};

struct Health {
  HealthState state = HealthState::NotAsked;
  Microseconds changed{};           // when the state last changed
  Status lastPlatformStatus{};      // the last failing platform status seen
  std::uint32_t misses = 0;         // exchanges whose reply did not come in time
  std::uint32_t rejects = 0;        // frames that were no reply
  std::uint32_t lateReplies = 0;    // replies that came after their wait
  std::uint32_t sendFailures = 0;   // frames the platform did not send

  bool answering() const { return state == HealthState::Answering || state == HealthState::NotAsked; }
  const char* text() const { return OrvexLib_healthText(static_cast<std::int32_t>(state)); }
};

// How much a reading matters when the bus budget spaces polls out.
enum class Priority : std::int32_t {
  Fast = ORVEXLIB_PRIORITY_FAST,
  Normal = ORVEXLIB_PRIORITY_NORMAL,
  Slow = ORVEXLIB_PRIORITY_SLOW,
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

// The bus's load as planned and as the platform reports it (OrvexLib_busLoad).
inline OrvexLib_BusLoad busLoad() {
  OrvexLib_BusLoad load{};
  static_cast<void>(OrvexLib_busLoad(&load));
  return load;
}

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
  static_cast<void>(OrvexLib_getSetting(ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT, &value));
  return value;
}
// The share of the bus the bus thread plans at most, 10 to 100 % (80 at load).
inline Status setBusBudgetPercent(int percent) {
  return OrvexLib_setSetting(ORVEXLIB_SETTING_BUS_BUDGET_PERCENT, percent);
}
}  // namespace settings

namespace detail {

inline Reading toReading(const OrvexLib_Sample& sample) {
  return {sample.value, Microseconds(sample.receivedMicros), static_cast<State>(sample.state),
          sample.updates};
}

// A wait's limit as the C function takes it: 0 to 2^31 - 1 ms, longer ones
// cut to that (about 25 days), never wrapped.
inline std::int32_t waitLimitMs(std::chrono::milliseconds timeout) {
  const auto most = static_cast<std::chrono::milliseconds::rep>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, most));
}

// An open device, closed with its owner.
class Device {
 public:
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  Device(Device&& other) noexcept
      : handle_(std::exchange(other.handle_, 0)), model_(other.model_), number_(other.number_) {}
  Device& operator=(Device&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, 0);
      model_ = other.model_;
      number_ = other.number_;
    }
    return *this;
  }
  ~Device() { close(); }

  // The C handle, for the functions of orvex/OrvexLib.h; 0 once moved from.
  OrvexLib_Handle handle() const { return handle_; }

  // The device's health, judged now.
  Health health() const {
    OrvexLib_Health health{};
    check(OrvexLib_health(handle_, &health), "health");
    return {static_cast<HealthState>(health.state), Microseconds(health.changedMicros),
            Status(health.lastPlatformStatus), health.misses, health.rejects, health.lateReplies,
            health.sendFailures};
  }
  // Whether the device answers its polls (its health answering, or nothing
  // asked yet).
  bool answering() const { return health().answering(); }

  // How much a reading (or, for Quantity{}, every reading) matters when the
  // bus budget spaces polls out.
  Status setPriority(Quantity quantity, int index, Priority priority) {
    return OrvexLib_setPriority(handle_, static_cast<std::int32_t>(quantity), index,
                                static_cast<std::int32_t>(priority));
  }

  // Any reading by its quantity; waitForUpdate waits for its next reply at
  // most `timeout` (the latest reading, not fresh, when none came).
  Reading read(Quantity quantity, int index) const {
    OrvexLib_Sample sample{};
    check(OrvexLib_read(handle_, static_cast<std::int32_t>(quantity), index, &sample), "read");
    return toReading(sample);
  }
  // The wait's limit is cut to 0 to 2^31 - 1 ms.
  Reading waitForUpdate(Quantity quantity, int index, std::chrono::milliseconds timeout) const {
    OrvexLib_Sample sample{};
    const Status status = OrvexLib_waitForUpdate(handle_, static_cast<std::int32_t>(quantity), index,
                                                 waitLimitMs(timeout), &sample);
    if (status.code() != ORVEXLIB_ERROR_TIMEOUT) check(status, "waitForUpdate");
    return toReading(sample);
  }

  // The model's name and the device number (the board's I2C port).
  const char* model() const { return model_; }
  int number() const { return number_; }

 protected:
  Device(OrvexLib_Handle handle, const char* model, int number)
      : handle_(handle), model_(model), number_(number) {}

  // Throws an Error naming the device and what failed; builds its text only
  // then, so that a read that succeeds allocates nothing.
  void check(Status status, const char* what) const {
    if (!status.ok()) fail(status, what);
  }
  [[noreturn]] void fail(Status status, const char* what) const {
    throw Error(status, std::string(model_) + " " + std::to_string(number_) + ": " + what);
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
  const char* model_;
  int number_;
};

// Opens a controller model: the handle, or an Error naming it.
inline OrvexLib_Handle openDevice(OrvexLib_Status (*open)(std::int32_t, OrvexLib_Handle*),
                                  std::int32_t number, const char* model) {
  OrvexLib_Handle handle = 0;
  const Status status = open(number, &handle);
  if (!status.ok()) throw Error(status, std::string(model) + " " + std::to_string(number) + ": open");
  return handle;
}

}  // namespace detail
}  // namespace orvex
