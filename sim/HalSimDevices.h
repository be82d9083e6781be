// Simulated motor controllers on the simulated CAN bus (the simulated platform
// library).
//
// A controller placed at a device number answers the driver's requests from
// its own state, drives a modelled motor on each channel from the speed
// commands it receives, counts encoder ticks, and (four-channel model) sends
// its periodic encoder frames every 20 ms. Replies queued with
// HalSim::queueReply and frames set with HalSim::setLatestFrame take
// precedence over what the controllers answer.
//
// Motor model, per channel: the command c (-1 to 1) drives the motor toward
// c x kFreeSpeedRpm with the first-order time constant kMotorTimeConstant.
// The current is that of a DC motor: kStallCurrent x |c - rpm / kFreeSpeedRpm|
// (the part that accelerates the motor) + kFreeCurrent x |rpm| / kFreeSpeedRpm
// (what turning it unloaded costs). The encoder counts kTicksPerRevolution
// ticks per motor revolution, up for positive speeds.
//
// Watchdog: a controller drives its motors only while "system active"
// heartbeats keep coming; kWatchdogTimeout after the last one every command
// drops to 0. Speed commands received meanwhile are ignored; the first one
// after an active heartbeat returns applies again. A controller just placed
// has seen no heartbeat yet.
//
// All functions are thread-safe. Functions given a device number where no
// controller is placed do nothing and return 0 (or false). Channels run 0-3
// on the four-channel model; the single-channel model has channel 0 only.
// HalSim::reset() removes every controller; it leaves a running trace alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "sim/HalSim.h"

namespace HalSim::Devices {

constexpr double kFreeSpeedRpm = 5000.0;
constexpr std::chrono::milliseconds kMotorTimeConstant{50};
constexpr double kStallCurrent = 100.0;  // amps, at full command and standstill
constexpr double kFreeCurrent = 2.0;     // amps, at free speed
constexpr int kTicksPerRevolution = 2048;
constexpr std::chrono::milliseconds kReplyDelay{1};  // request to visible reply
constexpr std::chrono::milliseconds kEncoderFramePeriod{20};
constexpr std::chrono::milliseconds kWatchdogTimeout{250};
constexpr int kQuadChannels = 4;

// Places a controller of that model at `deviceNumber` (0-63), replacing any
// controller there, in its initial state: firmware 1.0.0, hardware version 1,
// serial number 0-0-deviceNumber, 25 C, frequency 0, motors at rest, counts 0.
// Returns false (and places nothing) for a number outside 0-63.
HALSIM_API bool addQuad(int deviceNumber);
HALSIM_API bool addSmall(int deviceNumber);
HALSIM_API void remove(int deviceNumber);
HALSIM_API void removeAll();
HALSIM_API bool present(int deviceNumber);

// Identity, as the information queries report it. The hardware reply's model
// byte follows from the model (1 four-channel, 2 single-channel).
HALSIM_API void setFirmwareVersion(int deviceNumber, std::uint8_t major, std::uint8_t minor,
                                   std::uint8_t patch);
HALSIM_API void setHardwareVersion(int deviceNumber, std::uint8_t version);
HALSIM_API void setSerialNumber(int deviceNumber, std::uint32_t first, std::uint32_t second,
                                std::uint32_t third);

// Controller temperature in degrees Celsius, reported to hundredths (0-255.99).
HALSIM_API void setTemperature(int deviceNumber, double celsius);
HALSIM_API double temperature(int deviceNumber);

// The motor frequency of the last configure command (0 before any).
HALSIM_API int frequency(int deviceNumber);

// Whether an active heartbeat came within the watchdog time.
HALSIM_API bool heartbeatActive(int deviceNumber);

// The command the channel's motor is driven with now, -1 to 1 (0 once
// disabled or stopped by the watchdog).
HALSIM_API double command(int deviceNumber, int channel);
// The motor's speed in revolutions per minute, negative backwards.
HALSIM_API double motorRpm(int deviceNumber, int channel);
// The motor's current in amps (the override where one is set).
HALSIM_API double motorCurrent(int deviceNumber, int channel);
HALSIM_API std::int32_t encoderCount(int deviceNumber, int channel);
HALSIM_API void setEncoderCount(int deviceNumber, int channel, std::int32_t count);

// Overrides of what the current and speed queries report, for faults and edge
// cases; the motor model goes on underneath and the encoder keeps counting.
HALSIM_API void setCurrentOverride(int deviceNumber, int channel, double amps);
HALSIM_API void clearCurrentOverride(int deviceNumber, int channel);
HALSIM_API void setRpmOverride(int deviceNumber, int channel, double rpm);
HALSIM_API void clearRpmOverride(int deviceNumber, int channel);

// CAN trace: every frame on the simulated bus, both directions, one line each
// in the candump log format "(seconds.microseconds) can0 IIIIIIII#DD..." with
// wall-clock time. Replies are written with the time they become visible.
// startTrace opens `path` as given (truncating it) and returns false if it
// cannot; it ends any trace running. The environment variable
// ORVEX_SIM_CAN_TRACE, read once when the first frame passes, starts a trace
// to the path it names.
HALSIM_API bool startTrace(const std::string& path);
HALSIM_API void stopTrace();

}  // namespace HalSim::Devices
