// The platform as the driver uses it: the only way the driver reaches the
// platform library. One implementation per generation of the platform,
// chosen when the library is built (ORVEX_PLATFORM, default 2026); both are
// inline, so that a command costs what the platform call costs.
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
};

// What a latest-frame read found: whether a frame has come, and its stamp.
struct Latest {
  bool found;
  std::uint64_t stamp;
};

// The time base of the CAN receive stamps, now: ticks of kStampMicros
// microseconds, counting up and wrapping at 2^kStampBits (both per
// generation, below).
inline std::uint64_t canTime();

// Opens the CAN device (manufacturer, deviceNumber 0-63, deviceType) on `bus`
// and returns the platform's handle. The platform's status is not examined.
inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType);

// Releases a handle of openDevice.
inline void releaseDevice(std::int32_t handle);

// Sends the 8 bytes at `data` once with the 29-bit `identifier`. The
// platform's status is not examined.
inline void sendFrame(std::int32_t bus, std::uint32_t identifier, const std::uint8_t* data);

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

// I2C port `port` (0 or 1), 7-bit `address`. The transfers return the
// platform's result: negative on failure. The platform's status of the open
// is not examined.
inline void openI2c(std::int32_t port) {
  std::int32_t status = 0;
  HAL_InitializeI2C(port, &status);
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

}  // namespace Platform

// The CAN and enabled-state functions of this build's generation.
#if ORVEX_PLATFORM == 2026
#include "platform/Platform2026.h"
#else
#include "platform/Platform2027.h"
#endif
