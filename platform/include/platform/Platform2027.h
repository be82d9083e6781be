// The platform interface on the 2027 platform library (linuxsystemcore):
// several CAN buses, frames in message structures of up to 64 bytes, enabled
// state from HAL_GetOutputsEnabled (HAL_GetSystemActive is a stub there that
// always answers "not active"). Included by platform/Platform.h only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Platform {

// CAN frames are stamped in microseconds of the platform's monotonic time.
inline constexpr std::uint64_t kStampMicros = 1;
inline constexpr int kStampBits = 64;

inline std::uint64_t canTime() { return HAL_GetMonotonicTime(); }

namespace detail {
// Copies at most 8 of the frame's bytes: the driver's areas hold 8, the
// platform's message 64, and a length that reports no frame may be anything.
inline void copyFrameBytes(const HAL_CANMessage& message, std::uint8_t* data) {
  std::memcpy(data, message.data, std::min<std::size_t>(message.dataSize, kFrameBytes));
}
}  // namespace detail

inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType) {
  std::int32_t status = 0;
  return HAL_InitializeCAN(bus, manufacturer, deviceNumber, deviceType, &status);
}

inline void releaseDevice(std::int32_t handle) { HAL_CleanCAN(handle); }

inline void sendFrame(std::int32_t bus, std::uint32_t identifier, const std::uint8_t* data) {
  // Only the first dataSize data bytes are read: the other 56 stay unset.
  HAL_CANMessage message;
  message.flags = HAL_CAN_NO_FLAGS;
  message.dataSize = kFrameBytes;
  std::memcpy(message.data, data, kFrameBytes);
  std::int32_t status = 0;
  HAL_CAN_SendMessage(bus, identifier, &message, HAL_CAN_SEND_PERIOD_NO_REPEAT, &status);
}

inline Received receiveFrame(std::int32_t bus, std::uint32_t identifier, std::uint8_t* area) {
  HAL_CANReceiveMessage received{};
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(bus, identifier, &received, &status);
  if (isFrame(status)) detail::copyFrameBytes(received.message, area);
  return {status, received.message.dataSize, received.timeStamp};
}

inline Latest latestFrame(std::int32_t handle, std::int32_t apiId, std::uint8_t* data) {
  HAL_CANReceiveMessage latest{};
  std::int32_t status = 0;
  HAL_ReadCANPacketLatest(handle, apiId, &latest, &status);
  // Otherwise no frame has come, and the message holds none.
  if (!isFrame(status)) return {false, 0};
  detail::copyFrameBytes(latest.message, data);
  return {true, latest.timeStamp};
}

inline bool robotEnabled() { return HAL_GetOutputsEnabled() != 0; }

}  // namespace Platform
