// The 2026 platform library's CAN and enabled-state calls, simulated, running
// the CAN simulation callbacks (registered through sim/platform/CanCallbacks.cpp):
// defined against the declarations the driver and the simulated devices call
// (platform/Hal2026.h, HalSim2026.h).
// Scripted replies and frames answer first; otherwise the receive callbacks
// do, with the platform's sentinel and its cache of latest frames.
#include <algorithm>
#include <cstring>

#include "platform/HalSim2026.h"
#include "sim/platform/CanCallbacks.h"
#include "sim/platform/Can.h"
#include "sim/platform/Export.h"
#include "sim/platform/LatestCache.h"
#include "sim/platform/SystemState.h"

namespace detail = HalSim::detail;

namespace {

// A frame the latest read received, as the 2026 receive gives it.
struct Received {
  std::uint8_t data[8];
  std::uint8_t length;
  std::uint32_t time;
};
auto& latestCache() { return detail::latestCacheOf<Received>(); }

void send(uint32_t messageID, const uint8_t* data, uint8_t dataSize, int32_t periodMs,
          int32_t* status) {
  detail::sendCan(messageID, data, dataSize, periodMs);
  *status = 0;
  if (!detail::canSendCallbacks().any()) return;
  detail::canSendCallbacks().each([&](HAL_CAN_SendMessageCallback callback, void* param) {
    callback("SendMessage", param, messageID, data, dataSize, periodMs, status);
  });
}

}  // namespace

HAL_EXPORT HAL_CANHandle HAL_InitializeCAN(HAL_CANManufacturer manufacturer, int32_t deviceId,
                                           HAL_CANDeviceType deviceType, int32_t* status) {
  const HAL_CANHandle handle = detail::openCan(manufacturer, deviceId, deviceType);
  *status = 0;
  return handle;
}

HAL_EXPORT void HAL_CleanCAN(HAL_CANHandle handle) {
  detail::releaseCan(handle);
  latestCache().forget(handle);
}

HAL_EXPORT void HAL_CAN_SendMessage(uint32_t messageID, const uint8_t* data, uint8_t dataSize,
                                    int32_t periodMs, int32_t* status) {
  send(messageID, data, dataSize, periodMs, status);
}

// A scripted reply answers first; then the callbacks. Nobody answering (the
// size still the sentinel, the status unchanged) reports that no frame came.
HAL_EXPORT void HAL_CAN_ReceiveMessage(uint32_t* messageID, uint32_t messageIDMask, uint8_t* data,
                                       uint8_t* dataSize, uint32_t* timeStamp, int32_t* status) {
  HalSim::Reply reply;
  if (detail::receiveCan(*messageID & messageIDMask, reply)) {
    // The caller's area is 8 bytes, whatever length the reply reports.
    std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.length, 8));
    *dataSize = reply.length;
    *timeStamp = 0;
    *status = reply.status;
    return;
  }
  *dataSize = HALSIM_CAN_NO_ANSWER_SIZE;
  const int32_t before = *status;
  detail::canReceiveCallbacks().each([&](HAL_CAN_ReceiveMessageCallback callback, void* param) {
    callback("ReceiveMessage", param, messageID, messageIDMask, data, dataSize, timeStamp, status);
  });
  if (*dataSize == HALSIM_CAN_NO_ANSWER_SIZE && *status == before) {
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
  }
}

// A frame set for the test answers first; then a receive of the full
// identifier, whose frame is kept; failing that the frame kept last time.
HAL_EXPORT void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId, uint8_t* data,
                                        int32_t* length, uint64_t* receivedTimestamp,
                                        int32_t* status) {
  HalSim::Bytes frame{};
  if (detail::latestCan(handle, apiId, frame)) {
    std::memcpy(data, frame.data(), frame.size());
    *length = static_cast<int32_t>(frame.size());
    *receivedTimestamp = 0;
    *status = 0;
    return;
  }
  std::uint32_t identifier = 0;
  if (!detail::identifierOf(handle, apiId, identifier)) {
    *status = HAL_HANDLE_ERROR;
    return;
  }
  Received received{};
  std::uint32_t asked = identifier;
  HAL_CAN_ReceiveMessage(&asked, 0x1FFFFFFF, received.data, &received.length, &received.time,
                         status);
  if (!latestCache().settle(handle, identifier, received, *status)) return;
  std::memcpy(data, received.data, sizeof received.data);
  *length = received.length;
  *receivedTimestamp = received.time;
}

HAL_EXPORT HAL_Bool HAL_GetSystemActive(int32_t* status) {
  const bool active = detail::systemActive();
  *status = 0;
  return active ? 1 : 0;
}

HAL_EXPORT uint64_t HAL_GetFPGATime(int32_t* /*status*/) { return detail::platformMicros(); }

// The CAN stamps' clock: the platform's time in milliseconds, as its receive
// callbacks stamp frames.
HAL_EXPORT uint32_t HAL_GetCANPacketBaseTime(void) {
  return static_cast<uint32_t>(detail::platformMicros() / 1000);
}
