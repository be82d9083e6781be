// The simulated Orvex controllers and Venli sensor board for C++ robot
// programs and tests: header-only C++ over the C functions of
// orvex/OrvexSim.h (libOrvexSim.so, OrvexSim.dll), which say what each does.
//
// Motor model, per channel: the command c (-1 to 1) drives the motor toward
// c x kFreeSpeedRpm with the first-order time constant kMotorTimeConstant.
// The current is that of a DC motor: kStallCurrent x |c - rpm / kFreeSpeedRpm|
// + kFreeCurrent x |rpm| / kFreeSpeedRpm. The encoder counts
// kTicksPerRevolution ticks per motor revolution, up for positive speeds. A
// physics hook (setMechanismState) replaces the model with a team's own.
//
// Watchdog: a controller drives its motors only while "system active"
// heartbeats keep coming; kWatchdogTimeout after the last one every command
// drops to 0.
//
// Timing: a controller answers a request so that its reply has crossed the
// wire exactly its model's pause after the request was sent (kQuadReplyPause,
// kSmallReplyPause), later only when the wire queues; the four-channel model
// sends its encoder frames every kEncoderFramePeriod, on a grid from its
// placement. Every time is the platform's clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvex/OrvexSim.h"

namespace OrvexSim {

constexpr double kFreeSpeedRpm = 5000.0;
constexpr std::chrono::milliseconds kMotorTimeConstant{50};
constexpr double kStallCurrent = 100.0;  // amps, at full command and standstill
constexpr double kFreeCurrent = 2.0;     // amps, at free speed
constexpr int kTicksPerRevolution = 2048;
constexpr std::chrono::milliseconds kEncoderFramePeriod{20};
constexpr std::chrono::milliseconds kWatchdogTimeout{250};
constexpr int kQuadChannels = 4;
// Request to reply on the bus, each model's.
constexpr std::chrono::milliseconds kQuadReplyPause{10};
constexpr std::chrono::milliseconds kSmallReplyPause{100};

inline bool addQuad(int deviceNumber) { return OrvexSim_addQuad(deviceNumber) != 0; }
inline bool addSmall(int deviceNumber) { return OrvexSim_addSmall(deviceNumber) != 0; }
inline void remove(int deviceNumber) { OrvexSim_remove(deviceNumber); }
inline void removeAll() { OrvexSim_removeAll(); }
inline bool present(int deviceNumber) { return OrvexSim_present(deviceNumber) != 0; }

inline void setFirmwareVersion(int deviceNumber, std::uint8_t major, std::uint8_t minor,
                               std::uint8_t patch) {
  OrvexSim_setFirmwareVersion(deviceNumber, major, minor, patch);
}
inline void setHardwareVersion(int deviceNumber, std::uint8_t version) {
  OrvexSim_setHardwareVersion(deviceNumber, version);
}
inline void setSerialNumber(int deviceNumber, std::uint32_t first, std::uint32_t second,
                            std::uint32_t third) {
  OrvexSim_setSerialNumber(deviceNumber, first, second, third);
}
inline void setTemperature(int deviceNumber, double celsius) {
  OrvexSim_setTemperature(deviceNumber, celsius);
}
inline double temperature(int deviceNumber) { return OrvexSim_temperature(deviceNumber); }
inline int frequency(int deviceNumber) { return OrvexSim_frequency(deviceNumber); }
inline bool heartbeatActive(int deviceNumber) { return OrvexSim_heartbeatActive(deviceNumber) != 0; }

inline double command(int deviceNumber, int channel) { return OrvexSim_command(deviceNumber, channel); }
// The physics hook's input: the applied output, -1 to 1, and in volts.
inline double appliedOutput(int deviceNumber, int channel) { return command(deviceNumber, channel); }
inline double appliedVolts(int deviceNumber, int channel) {
  return OrvexSim_appliedVolts(deviceNumber, channel);
}
inline double motorRpm(int deviceNumber, int channel) { return OrvexSim_motorRpm(deviceNumber, channel); }
inline double motorCurrent(int deviceNumber, int channel) {
  return OrvexSim_motorCurrent(deviceNumber, channel);
}
inline std::int32_t encoderCount(int deviceNumber, int channel) {
  return OrvexSim_encoderCount(deviceNumber, channel);
}
inline void setEncoderCount(int deviceNumber, int channel, std::int32_t count) {
  OrvexSim_setEncoderCount(deviceNumber, channel, count);
}

inline void setCurrentOverride(int deviceNumber, int channel, double amps) {
  OrvexSim_setCurrentOverride(deviceNumber, channel, amps);
}
inline void clearCurrentOverride(int deviceNumber, int channel) {
  OrvexSim_clearCurrentOverride(deviceNumber, channel);
}
inline void setRpmOverride(int deviceNumber, int channel, double rpm) {
  OrvexSim_setRpmOverride(deviceNumber, channel, rpm);
}
inline void clearRpmOverride(int deviceNumber, int channel) {
  OrvexSim_clearRpmOverride(deviceNumber, channel);
}

// The physics hook's output: the mechanism's state after its step.
inline void setMechanismState(int deviceNumber, int channel, double rpm, double rotations,
                              std::optional<double> amps = std::nullopt) {
  OrvexSim_setMechanismState(deviceNumber, channel, rpm, rotations, amps ? 1 : 0, amps.value_or(0.0));
}
inline void clearMechanismState(int deviceNumber, int channel) {
  OrvexSim_clearMechanismState(deviceNumber, channel);
}

// One reply timing of setReplyTimings.
struct ReplyTiming {
  bool sent = true;
  std::chrono::microseconds extraDelay{0};
  int copies = 1;
};

// Timings cycled through request by request; empty: answer normally.
inline void setReplyTimings(int deviceNumber, const std::vector<ReplyTiming>& timings) {
  std::vector<OrvexSim_ReplyTiming> plain;
  plain.reserve(timings.size());
  for (const ReplyTiming& timing : timings) {
    plain.push_back({timing.sent ? 1 : 0, static_cast<std::int64_t>(timing.extraDelay.count()),
                     timing.copies});
  }
  OrvexSim_setReplyTimings(deviceNumber, plain.data(), plain.size());
}

inline void setWireModelled(bool modelled) { OrvexSim_setWireModelled(modelled ? 1 : 0); }
inline bool wireModelled() { return OrvexSim_wireModelled() != 0; }
inline OrvexSim_CanStatus canStatus() { return OrvexSim_canStatus(); }

constexpr int kBoardInputs = 4;
inline void setBoardConnected(bool connected) { OrvexSim_setBoardConnected(connected ? 1 : 0); }
inline bool boardConnected() { return OrvexSim_boardConnected() != 0; }
inline void setBoardVoltage(int input, double volts) { OrvexSim_setBoardVoltage(input, volts); }
inline std::uint16_t boardRegister(int reg) { return OrvexSim_boardRegister(reg); }

inline void setRobotEnabled(bool enabled) { OrvexSim_setRobotEnabled(enabled ? 1 : 0); }

inline bool startTrace(const std::string& path) { return OrvexSim_startTrace(path.c_str()) != 0; }
inline void stopTrace() { OrvexSim_stopTrace(); }

}  // namespace OrvexSim
