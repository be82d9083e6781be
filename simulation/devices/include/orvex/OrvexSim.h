/* The simulated Orvex controllers and Venli sensor board for desktop
 * simulation (libOrvexSim.so, OrvexSim.dll on Windows), as C functions: what
 * orvex/OrvexSim.hpp wraps for C++, and libOrvexSimJNI for Java. The library
 * reaches the platform only through its desktop-simulation callbacks, so it
 * runs on WPILib's desktop platform library as on this project's stand-in;
 * never on a robot.
 *
 * Every time is the platform's clock (2026 HAL_GetFPGATime, 2027
 * HAL_GetMonotonicTime), read in each callback and call: with the platform's
 * timing paused nothing advances, and a step advances everything by exactly
 * the step. The controllers answer after the protocol's pause (10 ms the
 * four-channel model, 100 ms the single-channel one) over a modelled 1 Mbit/s
 * CAN wire. docs/simulation.md says how the devices behave.
 *
 * All functions are thread-safe. A function given a device number where no
 * controller is placed does nothing and returns 0 (false). Channels run 0-3
 * on the four-channel model; the single-channel model has channel 0 only.
 * Valid C and C++. */
#ifndef ORVEX_ORVEXSIM_H
#define ORVEX_ORVEXSIM_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(ORVEX_BUILDING_ORVEXSIM)
#define ORVEXSIM_API __declspec(dllexport)
#else
#define ORVEXSIM_API __declspec(dllimport)
#endif
#else
#define ORVEXSIM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Placing controllers. Places one of that model at deviceNumber (0-63),
 * replacing any there, in its initial state: firmware 1.0.0, hardware
 * version 1, serial number 0-0-deviceNumber, 25 C, frequency 0, motors at
 * rest, counts 0. Returns 0 (and places nothing) outside 0-63. */
ORVEXSIM_API int OrvexSim_addQuad(int deviceNumber);
ORVEXSIM_API int OrvexSim_addSmall(int deviceNumber);
ORVEXSIM_API void OrvexSim_remove(int deviceNumber);
/* Removes every controller and the sensor board, and empties the wire (the
 * robot controller's frames still queued are dropped); a running trace goes on. */
ORVEXSIM_API void OrvexSim_removeAll(void);
ORVEXSIM_API int OrvexSim_present(int deviceNumber);

/* Identity, as the information queries report it. */
ORVEXSIM_API void OrvexSim_setFirmwareVersion(int deviceNumber, uint8_t major, uint8_t minor,
                                              uint8_t patch);
ORVEXSIM_API void OrvexSim_setHardwareVersion(int deviceNumber, uint8_t version);
ORVEXSIM_API void OrvexSim_setSerialNumber(int deviceNumber, uint32_t first, uint32_t second,
                                           uint32_t third);

/* Controller temperature in degrees Celsius, reported to hundredths. */
ORVEXSIM_API void OrvexSim_setTemperature(int deviceNumber, double celsius);
ORVEXSIM_API double OrvexSim_temperature(int deviceNumber);
/* The motor frequency of the last configure command (0 before any). */
ORVEXSIM_API int OrvexSim_frequency(int deviceNumber);
/* Whether an active heartbeat came within the watchdog time. */
ORVEXSIM_API int OrvexSim_heartbeatActive(int deviceNumber);

/* The command the channel's motor is driven with, -1 to 1: the applied
 * output, 0 once disabled or stopped by the watchdog. */
ORVEXSIM_API double OrvexSim_command(int deviceNumber, int channel);
/* The applied output times the battery voltage (HAL_GetVinVoltage, which
 * WPILib's RoboRioSim.setVInVoltage and BatterySim set), in volts. */
ORVEXSIM_API double OrvexSim_appliedVolts(int deviceNumber, int channel);
/* The motor's speed in revolutions per minute, negative backwards. */
ORVEXSIM_API double OrvexSim_motorRpm(int deviceNumber, int channel);
/* The motor's current in amps (the override where one is set). */
ORVEXSIM_API double OrvexSim_motorCurrent(int deviceNumber, int channel);
ORVEXSIM_API int32_t OrvexSim_encoderCount(int deviceNumber, int channel);
ORVEXSIM_API void OrvexSim_setEncoderCount(int deviceNumber, int channel, int32_t count);

/* Overrides of what the current and speed queries report; the motor goes on
 * underneath and the encoder keeps counting. */
ORVEXSIM_API void OrvexSim_setCurrentOverride(int deviceNumber, int channel, double amps);
ORVEXSIM_API void OrvexSim_clearCurrentOverride(int deviceNumber, int channel);
ORVEXSIM_API void OrvexSim_setRpmOverride(int deviceNumber, int channel, double rpm);
ORVEXSIM_API void OrvexSim_clearRpmOverride(int deviceNumber, int channel);

/* The physics hook: the mechanism's state, given back each cycle by a team's
 * physics model (WPILib's DCMotorSim). From then on the channel's speed is
 * rpm, its encoder rotations x 2048 ticks (from where it was zeroed) and its
 * current amps (with hasAmps 0, the built-in model's current at that speed),
 * in place of the built-in model's, until cleared. */
ORVEXSIM_API void OrvexSim_setMechanismState(int deviceNumber, int channel, double rpm,
                                             double rotations, int hasAmps, double amps);
/* Back to the built-in model, from the state the mechanism left. */
ORVEXSIM_API void OrvexSim_clearMechanismState(int deviceNumber, int channel);

/* How a controller answers its requests, one timing per request answered,
 * cycled through request by request: sent 0 drops the reply, extraMicros
 * delays it beyond the protocol's pause, copies sends it that many times. */
typedef struct OrvexSim_ReplyTiming {
  int sent;
  int64_t extraMicros;
  int copies;
} OrvexSim_ReplyTiming;
/* count 0 (or timings NULL): answer normally. */
ORVEXSIM_API void OrvexSim_setReplyTimings(int deviceNumber, const OrvexSim_ReplyTiming* timings,
                                           size_t count);

/* The wire's model (on by default). Off, every frame crosses the moment it
 * is sent and the bus has no capacity: a reply is visible exactly the pause
 * after its request. */
ORVEXSIM_API void OrvexSim_setWireModelled(int modelled);
ORVEXSIM_API int OrvexSim_wireModelled(void);

/* What HAL_CAN_GetCANStatus reports of the simulated bus. */
typedef struct OrvexSim_CanStatus {
  float utilisation; /* the fraction of the last second the wire was busy, 0 to 1 */
  uint32_t busOffCount;
  uint32_t transmitFullCount; /* sends refused for a full robot-controller queue */
  uint32_t receiveErrorCount;
  uint32_t transmitErrorCount;
} OrvexSim_CanStatus;
ORVEXSIM_API OrvexSim_CanStatus OrvexSim_canStatus(void);

/* The Venli sensor board on I2C port 1: on the bus or off (off it answers
 * nothing), the volts at its inputs 0-3, and its converter's registers 0-3. */
ORVEXSIM_API void OrvexSim_setBoardConnected(int connected);
ORVEXSIM_API int OrvexSim_boardConnected(void);
ORVEXSIM_API void OrvexSim_setBoardVoltage(int input, double volts);
ORVEXSIM_API uint16_t OrvexSim_boardRegister(int reg);

/* Enables or disables the robot as the Driver Station does; it takes effect
 * at once, with or without a robot loop. On 2027 an enable also sets the
 * robot mode to teleoperated when none is set. */
ORVEXSIM_API void OrvexSim_setRobotEnabled(int enabled);

/* The CAN trace: every frame on the simulated bus to path, in the candump
 * log format. Returns 0 if path cannot be opened. */
ORVEXSIM_API int OrvexSim_startTrace(const char* path);
ORVEXSIM_API void OrvexSim_stopTrace(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ORVEX_ORVEXSIM_H */
