// The platform as the driver uses it: the only way the driver reaches the
// platform library. One implementation per generation of the platform,
// chosen when the library is built (ORVEX_PLATFORM, default 2026). Its CAN,
// clock and I2C calls are inline, so that a command costs what the platform
// call costs; the alarm's are out of line (platform/Alarm2026.cpp,
// Alarm2027.cpp), in the objects of orvex_platform_alarm.
//
// The CAN functions take the bus their device is on. Every controller is on
// bus 0 (kBus), the robot controller's first CAN port; the roboRIO (2026)
// has no other.
#pragma once

#include <cstdint>

#include "platform/Hal.h"

namespace Platform {

inline constexpr std::int32_t kBus = 0;

// Every frame on the controllers' bus carries 8 data bytes.
inline constexpr std::uint8_t kFrameBytes = 8;

// The two statuses with which a receive reports that no frame has come; any
// other negative status is a failure. The same on both generations.
inline constexpr std::int32_t kNoSuchFrame = HAL_ERR_CANSessionMux_MessageNotFound;
inline constexpr std::int32_t kReceiveTimedOut = HAL_CAN_TIMEOUT;

// Whether a receive's status reports a frame.
inline constexpr bool isFrame(std::int32_t status) {
  static_assert(kNoSuchFrame < 0 && kReceiveTimedOut < 0);
  return status >= 0;
}

// What the platform reported for a receive.
struct Received {
  std::int32_t status;
  std::uint8_t length;  // the frame's length as reported; may exceed 8
  // When the frame arrived, in ticks of the CAN time base (canTime()); only
  // with a frame.
  std::uint64_t stamp;
  // The identifier the platform reports for the frame: on 2026 what the
  // receive wrote back (it matches under a mask, which may let another
  // through); on 2027 the one asked for (it matches exactly, reports none).
  std::uint32_t identifier;
};

// What a latest-frame read found: whether a frame has come and, with one,
// its stamp (ticks of the CAN time base) and length; and the platform's
// status either way.
struct Latest {
  bool found;
  std::uint64_t stamp;
  std::uint8_t length;  // as reported, with a frame
  std::int32_t status;  // negative without a frame; with one 0, or a warning (positive)
};

// The platform's figures of a CAN bus (HAL_CAN_GetCANStatus): zeros where
// the platform writes nothing, with its status (0: read).
struct CanStatus {
  float utilization;  // as the platform gives it (its scale unstated; the simulated devices give a fraction)
  std::uint32_t busOff, txFull, receiveErrors, transmitErrors;
  std::int32_t status;
};

// The time base of the CAN receive stamps, now: ticks of kStampMicros
// microseconds, counting up and wrapping at 2^kStampBits (both per
// generation, below).
inline std::uint64_t canTime();

// The platform's time base in microseconds, the clock of its notifiers
// (HAL_GetFPGATime on 2026, HAL_GetMonotonicTime on 2027). In the desktop
// simulation it may be paused and stepped.
inline std::uint64_t nowMicros();

// Whether the platform library is a desktop simulation.
inline bool simulated();

// The robot controller's input (battery) voltage, in volts.
inline double batteryVolts() {
  std::int32_t status = 0;
  return HAL_GetVinVoltage(&status);
}

// Opens the CAN device (manufacturer, deviceNumber 0-63, deviceType) on `bus`
// and returns the platform's handle. The platform's status is not examined.
inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType);

// As above, with the platform's status in *status (0 when it wrote none).
inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType,
                               std::int32_t* status);

// Releases a handle of openDevice.
inline void releaseDevice(std::int32_t handle);

// Sends the 8 bytes at `data` once with the 29-bit `identifier`; returns the
// platform's status (0: sent; a warning, positive, or an error: not sent).
inline std::int32_t sendFrame(std::int32_t bus, std::uint32_t identifier,
                              const std::uint8_t* data);

// The platform's figures of `bus`.
inline CanStatus canStatus(std::int32_t bus);

// Takes one received frame with exactly `identifier`: its status tells
// whether one came (isFrame). `area` (8 bytes) gets at most 8 of its bytes;
// the 2026 platform may write it even when no frame came.
inline Received receiveFrame(std::int32_t bus, std::uint32_t identifier, std::uint8_t* area);

// Copies the latest periodic frame with API number `apiId` from the handle's
// device into `data`: at most 8 bytes, those the frame has. Where none has
// come `data` is left as it was.
inline Latest latestFrame(std::int32_t handle, std::int32_t apiId, std::uint8_t* data);

// Whether the control system enables the robot's outputs.
inline bool robotEnabled();

// I2C port `port` (0 or 1), 7-bit `address`. The open returns the
// platform's status (0 when it wrote none); the transfers return the
// platform's result: negative on failure.
inline std::int32_t openI2c(std::int32_t port) {
  std::int32_t status = 0;
  HAL_InitializeI2C(port, &status);
  return status;
}

inline std::int32_t writeI2c(std::int32_t port, std::int32_t address, const std::uint8_t* bytes,
                             std::int32_t count) {
  return HAL_WriteI2C(port, address, bytes, count);
}

inline std::int32_t readI2c(std::int32_t port, std::int32_t address, std::uint8_t* buffer,
                            std::int32_t count) {
  return HAL_ReadI2C(port, address, buffer, count);
}

inline void closeI2c(std::int32_t port) { HAL_CloseI2C(port); }

// An alarm on nowMicros()'s clock that one thread sleeps on: a notifier of the
// platform library, which WPILib's simulation steps with its timing (its
// StepTiming returns once the woken thread waits again, on 2026, or re-armed
// it, on 2027).
struct Alarm {
  std::int32_t notifier = 0;
};

// Makes the alarm, named for the simulation GUI's notifier list. False, with
// the platform's status in *status, when it cannot: no notifier, or on 2027
// the platform's waits not found (HAL_HANDLE_ERROR then).
bool createAlarm(Alarm& alarm, const char* name, std::int32_t* status);

// Arms it for `atMicros` (absolute, nowMicros()'s clock), in place of any
// time armed before, acknowledging its last ring.
inline void armAlarm(const Alarm& alarm, std::uint64_t atMicros);

// The soonest time to arm an alarm for that rings at once on a running
// clock, and at the next step, not before, on a paused simulation: now on
// 2027, whose paused alarms wait for the step; a microsecond on, on 2026,
// whose paused clock rings an alarm already due at once, behind the steps'
// back (the woken thread's work would race the robot program's own calls
// made before its next step).
inline std::uint64_t soonestAlarm();

// Sleeps until the alarm rings or wakeAlarm() is called; false once the
// alarm was destroyed.
bool waitAlarm(const Alarm& alarm);

// Ends a waitAlarm() in progress, from any thread: arms the alarm for
// soonestAlarm() (on a paused simulation, at its next step, which waits for
// the woken thread as for any ring). Not acknowledged: the woken thread
// arms it again after, and an armAlarm() that comes between the wake and
// the wait replaces it.
void wakeAlarm(const Alarm& alarm);

// Destroys it: a waitAlarm() in progress returns false, and so does every one
// after (the handles are kept, for a thread about to wait).
void destroyAlarm(Alarm& alarm);

}  // namespace Platform

// The CAN, clock, enabled-state and alarm functions of this build's generation.
#if ORVEX_PLATFORM == 2026
#include "platform/Platform2026.h"
#else
#include "platform/Platform2027.h"
#endif
