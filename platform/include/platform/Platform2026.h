// The platform interface on the 2026 platform library (roboRIO): one CAN bus,
// frames of at most 8 bytes, enabled state from HAL_GetSystemActive, the FPGA
// time, one-shot notifiers (platform/Alarm2026.cpp).
// Included by platform/Platform.h only.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Platform {

// CAN frames are stamped in whole milliseconds of a 32-bit counter.
inline constexpr std::uint64_t kStampMicros = 1000;
inline constexpr int kStampBits = 32;

inline std::uint64_t canTime() { return HAL_GetCANPacketBaseTime(); }

inline std::uint64_t nowMicros() {
  std::int32_t status = 0;
  return HAL_GetFPGATime(&status);
}

inline bool simulated() { return HAL_GetRuntimeType() == HAL_Runtime_Simulation; }

namespace detail {
// The receive matches under a mask; all 29 bits must match.
inline constexpr std::uint32_t kExactIdentifier = 0x1FFFFFFF;
}  // namespace detail

inline std::int32_t openDevice(std::int32_t /*bus: the roboRIO's one*/, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType,
                               std::int32_t* status) {
  *status = 0;
  return HAL_InitializeCAN(manufacturer, deviceNumber, deviceType, status);
}

inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType) {
  std::int32_t status = 0;
  return openDevice(bus, manufacturer, deviceNumber, deviceType, &status);
}

inline void releaseDevice(std::int32_t handle) { HAL_CleanCAN(handle); }

inline std::int32_t sendFrame(std::int32_t /*bus*/, std::uint32_t identifier,
                              const std::uint8_t* data) {
  std::int32_t status = 0;
  HAL_CAN_SendMessage(identifier, data, kFrameBytes, HAL_CAN_SEND_PERIOD_NO_REPEAT, &status);
  return status;
}

inline Received receiveFrame(std::int32_t /*bus*/, std::uint32_t identifier, std::uint8_t* area) {
  std::uint32_t received = identifier;
  std::uint8_t length = 0;
  std::uint32_t timeStamp = 0;
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(&received, detail::kExactIdentifier, area, &length, &timeStamp, &status);
  return {status, length, timeStamp, received};
}

inline CanStatus canStatus(std::int32_t /*bus: the roboRIO's one*/) {
  CanStatus figures{};
  HAL_CAN_GetCANStatus(&figures.utilization, &figures.busOff, &figures.txFull,
                       &figures.receiveErrors, &figures.transmitErrors, &figures.status);
  return figures;
}

// The platform writes the frame into `data` itself and leaves it alone where
// none has come.
inline Latest latestFrame(std::int32_t handle, std::int32_t apiId, std::uint8_t* data) {
  std::int32_t length = 0;
  std::uint64_t timeStamp = 0;
  std::int32_t status = 0;
  HAL_ReadCANPacketLatest(handle, apiId, data, &length, &timeStamp, &status);
  return {isFrame(status), timeStamp, static_cast<std::uint8_t>(std::clamp(length, 0, 255)), status};
}

inline bool robotEnabled() {
  std::int32_t status = 0;
  return HAL_GetSystemActive(&status) != 0;
}

// Acknowledging needs nothing: a ring uses the alarm up.
inline void armAlarm(const Alarm& alarm, std::uint64_t atMicros) {
  std::int32_t status = 0;
  HAL_UpdateNotifierAlarm(alarm.notifier, atMicros, &status);
}

inline std::uint64_t soonestAlarm() { return nowMicros() + 1; }

// The status of a send refused for a full transmit queue. The 2026 platform
// has none of its own for it; this is the one whose text says so ("CAN Output
// Buffer Full").
inline constexpr std::int32_t kTransmitQueueFull = HAL_CAN_BUFFER_OVERRUN;

}  // namespace Platform
