// The platform interface on the 2027 platform library (linuxsystemcore):
// several CAN buses, frames in message structures of up to 64 bytes, enabled
// state from HAL_GetOutputsEnabled (HAL_GetSystemActive is a stub there that
// always answers "not active"), the monotonic time, notifiers waited on with
// wpiutil's waits (platform/Alarm2027.cpp). Included by platform/Platform.h
// only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Platform {

// CAN frames are stamped in microseconds of the platform's monotonic time.
inline constexpr std::uint64_t kStampMicros = 1;
inline constexpr int kStampBits = 64;

inline std::uint64_t canTime() { return HAL_GetMonotonicTime(); }

inline std::uint64_t nowMicros() { return HAL_GetMonotonicTime(); }

inline bool simulated() { return HAL_GetRuntimeType() == HAL_RUNTIME_SIMULATION; }

namespace detail {
// Copies at most 8 of the frame's bytes: the driver's areas hold 8, the
// platform's message 64, and a length that reports no frame may be anything.
inline void copyFrameBytes(const HAL_CANMessage& message, std::uint8_t* data) {
  std::memcpy(data, message.data, std::min<std::size_t>(message.dataSize, kFrameBytes));
}
}  // namespace detail

inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType,
                               std::int32_t* status) {
  *status = 0;
  return HAL_InitializeCAN(bus, manufacturer, deviceNumber, deviceType, status);
}

inline std::int32_t openDevice(std::int32_t bus, std::int32_t manufacturer,
                               std::int32_t deviceNumber, std::int32_t deviceType) {
  std::int32_t status = 0;
  return openDevice(bus, manufacturer, deviceNumber, deviceType, &status);
}

inline void releaseDevice(std::int32_t handle) { HAL_CleanCAN(handle); }

inline std::int32_t sendFrame(std::int32_t bus, std::uint32_t identifier,
                              const std::uint8_t* data) {
  // Only the first dataSize data bytes are read: the other 56 stay unset.
  HAL_CANMessage message;
  message.flags = HAL_CAN_NO_FLAGS;
  message.dataSize = kFrameBytes;
  std::memcpy(message.data, data, kFrameBytes);
  std::int32_t status = 0;
  HAL_CAN_SendMessage(bus, identifier, &message, HAL_CAN_SEND_PERIOD_NO_REPEAT, &status);
  return status;
}

inline Received receiveFrame(std::int32_t bus, std::uint32_t identifier, std::uint8_t* area) {
  HAL_CANReceiveMessage received{};
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(bus, identifier, &received, &status);
  if (isFrame(status)) detail::copyFrameBytes(received.message, area);
  return {status, received.message.dataSize, received.timeStamp, identifier};
}

inline CanStatus canStatus(std::int32_t bus) {
  CanStatus figures{};
  HAL_CAN_GetCANStatus(bus, &figures.utilization, &figures.busOff, &figures.txFull,
                       &figures.receiveErrors, &figures.transmitErrors, &figures.status);
  return figures;
}

inline Latest latestFrame(std::int32_t handle, std::int32_t apiId, std::uint8_t* data) {
  HAL_CANReceiveMessage latest{};
  std::int32_t status = 0;
  HAL_ReadCANPacketLatest(handle, apiId, &latest, &status);
  // Otherwise no frame has come, and the message holds none.
  if (!isFrame(status)) return {false, 0, 0, status};
  detail::copyFrameBytes(latest.message, data);
  return {true, latest.timeStamp, latest.message.dataSize, status};
}

inline bool robotEnabled() { return HAL_GetOutputsEnabled() != 0; }

inline void armAlarm(const Alarm& alarm, std::uint64_t atMicros) {
  std::int32_t status = 0;
  HAL_SetNotifierAlarm(alarm.notifier, atMicros, 0, /*absolute=*/1, /*ack=*/1, &status);
}

inline std::uint64_t soonestAlarm() { return nowMicros(); }

// The status of a send refused for a full transmit queue.
inline constexpr std::int32_t kTransmitQueueFull = HAL_WARN_CANSessionMux_TxQueueFull;

}  // namespace Platform
