// Simulated motor controllers and the simulated sensor board (libOrvexSim.so,
// OrvexSim.dll on Windows).
//
// The library reaches the platform only through its desktop-simulation
// callbacks (platform/HalSimCallbacks.h): it sees every CAN frame the driver
// sends and answers the receives and latest-frame reads of its controllers'
// frames, and it answers the I2C transfers on the board's port, so it runs on
// WPILib's desktop platform library as on our stand-in (sim/platform/). The first
// controller placed starts the platform (HAL_Initialize) and registers the
// CAN callbacks; the first time the board is put on the bus does the same
// for the I2C callbacks.
//
// Each placed controller, and the board from the first time it is put on the
// bus, is also a SimDevice (platform/SimDevice.h), which WPILib's simulation
// GUI shows and a test reads by name: its values follow the device, and an
// edit of an input value acts through the functions below
// (sim/devices/ControllerValues.cpp, BoardValues.h list them). Where the
// platform's SimDevice calls are stubs, none is made.
//
// A controller placed at a device number answers the driver's requests from
// its own state, drives a modelled motor on each channel from the speed
// commands it receives, counts encoder ticks, and (four-channel model) sends
// its periodic encoder frames every 20 ms. Replies queued with
// HalSim::queueReply and frames set with HalSim::setLatestFrame with our
// stand-in platform take precedence over what the controllers
// answer, as the stand-in asks its callbacks only when it has none.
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
// has seen no heartbeat yet. The robot's enabled state reaches a controller
// only through the heartbeats the driver sends.
//
// All functions are thread-safe. Functions given a device number where no
// controller is placed do nothing and return 0 (or false). Channels run 0-3
// on the four-channel model; the single-channel model has channel 0 only.
// removeAll() removes every controller and the sensor board (see below) and
// leaves a running trace alone.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "protocol/Ads1015.h"
#include "sim/devices/Export.h"

namespace OrvexSim {

using Bytes = std::array<std::uint8_t, 8>;
using Clock = std::chrono::steady_clock;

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
ORVEXSIM_API bool addQuad(int deviceNumber);
ORVEXSIM_API bool addSmall(int deviceNumber);
ORVEXSIM_API void remove(int deviceNumber);
ORVEXSIM_API void removeAll();
ORVEXSIM_API bool present(int deviceNumber);

// Identity, as the information queries report it. The hardware reply's model
// byte follows from the model (1 four-channel, 2 single-channel).
ORVEXSIM_API void setFirmwareVersion(int deviceNumber, std::uint8_t major, std::uint8_t minor,
                                   std::uint8_t patch);
ORVEXSIM_API void setHardwareVersion(int deviceNumber, std::uint8_t version);
ORVEXSIM_API void setSerialNumber(int deviceNumber, std::uint32_t first, std::uint32_t second,
                                std::uint32_t third);

// Controller temperature in degrees Celsius, reported to hundredths (0-255.99).
ORVEXSIM_API void setTemperature(int deviceNumber, double celsius);
ORVEXSIM_API double temperature(int deviceNumber);

// The motor frequency of the last configure command (0 before any).
ORVEXSIM_API int frequency(int deviceNumber);

// Whether an active heartbeat came within the watchdog time.
ORVEXSIM_API bool heartbeatActive(int deviceNumber);

// The command the channel's motor is driven with now, -1 to 1 (0 once
// disabled or stopped by the watchdog).
ORVEXSIM_API double command(int deviceNumber, int channel);
// The motor's speed in revolutions per minute, negative backwards.
ORVEXSIM_API double motorRpm(int deviceNumber, int channel);
// The motor's current in amps (the override where one is set).
ORVEXSIM_API double motorCurrent(int deviceNumber, int channel);
ORVEXSIM_API std::int32_t encoderCount(int deviceNumber, int channel);
ORVEXSIM_API void setEncoderCount(int deviceNumber, int channel, std::int32_t count);

// Overrides of what the current and speed queries report, for faults and edge
// cases; the motor model goes on underneath and the encoder keeps counting.
ORVEXSIM_API void setCurrentOverride(int deviceNumber, int channel, double amps);
ORVEXSIM_API void clearCurrentOverride(int deviceNumber, int channel);
ORVEXSIM_API void setRpmOverride(int deviceNumber, int channel, double rpm);
ORVEXSIM_API void clearRpmOverride(int deviceNumber, int channel);

// The Venli sensor board: an ADS1015-compatible converter with kBoardInputs
// analog inputs on I2C port kBoardPort. The platform's I2C simulation
// callbacks never see the device address, so the board answers every
// transfer on its port. It encodes what it measures, the volts at its
// inputs, as the converter sends it: the first byte of a write points at a
// register (bits 0-1), and a read returns the register pointed at, MSB first;
// a write of pointer and two bytes sets the configuration or a threshold
// register. A configuration with
// OS (bit 15) set converts at once, and in continuous mode (bit 8 clear) every
// read of the conversion register converts; the result is the 12-bit two's
// complement code, left-justified, of the inputs MUX (bits 12-14) selects at
// the full scale of PGA (bits 9-11: +-6.144, 4.096, 2.048, 1.024, 0.512 and
// +-0.256 V), rounded to nearest and clipped to -2048..2047.
//
// The board is not on the bus at load. WPILib's desktop platform reports every
// I2C transfer done whether or not a device answers, so with the board off
// the driver's transfers still succeed: its reads find the buffer as it was.
constexpr int kBoardPort = Venli::kPort;
constexpr int kBoardInputs = 4;

// Puts the board on the bus or takes it off. Putting it on powers it up
// (configuration 0x8583, register pointer 0); a board already on is left as
// it is. The input voltages are kept either way: they are the outside world.
// While off it answers nothing: reads leave the caller's buffer as it was and
// writes reach no register.
ORVEXSIM_API void setBoardConnected(bool connected);
ORVEXSIM_API bool boardConnected();

// Volts at input 0 to kBoardInputs - 1 against ground; other inputs are
// ignored. Conversions made from now on see it.
ORVEXSIM_API void setBoardVoltage(int input, double volts);

// The converter's register 0-3 as it stands (0 conversion, 1 configuration as
// stored, 2 and 3 thresholds); 0 for any other number.
ORVEXSIM_API std::uint16_t boardRegister(int reg);

// Enables or disables the robot as the Driver Station does: sets the
// platform's enabled state (HALSIM_SetDriverStationEnabled) and publishes it
// as a Driver Station packet would, and on the 2027 platform refreshes the
// platform's copy of it (HAL_RefreshDSData) as a robot loop's cycle would:
// the driver's enabled query sees it at once, on WPILib's platform as on
// ours, with or without a robot loop.
ORVEXSIM_API void setRobotEnabled(bool enabled);

// CAN trace: every frame on the simulated bus, both directions, one line each
// in the candump log format "(seconds.microseconds) can0 IIIIIIII#DD..." with
// the wall-clock time it is written, so the file is in time order; a reply's
// line follows its request's (the reply becomes visible kReplyDelay later).
// startTrace opens `path` as given (truncating it) and returns false if it
// cannot; it ends any trace running. A write that fails (a full disk) stops
// the trace, with one line on standard error that says why. The environment variable
// ORVEX_SIM_CAN_TRACE, read once when the first frame passes, starts a trace
// to the path it names. A C string: no std:: type crosses the library's
// boundary, whose C++ run time may not be the caller's (macOS).
ORVEXSIM_API bool startTrace(const char* path);
ORVEXSIM_API void stopTrace();

}  // namespace OrvexSim
