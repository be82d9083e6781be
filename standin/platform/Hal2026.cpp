// The 2026 platform library's CAN, clock and enabled-state calls, simulated,
// running the CAN simulation callbacks (registered through
// standin/platform/CanCallbacks.cpp): defined against the declarations the driver
// and the simulated devices call (platform/Hal2026.h, HalSim2026.h).
// Scripted replies and frames answer first; otherwise the receive callbacks
// do, with the platform's sentinel and its cache of latest frames. The faults
// of standin/control/HalSimFaults.h come before either.
#include <algorithm>
#include <cstring>

#include "platform/HalSim2026.h"
#include "standin/platform/CanCallbacks.h"
#include "standin/platform/Can.h"
#include "standin/platform/Clock.h"
#include "standin/control/Export.h"
#include "standin/platform/LatestCache.h"
#include "standin/platform/SystemState.h"

namespace detail = HalSim::detail;

namespace {

// A frame the latest read received, as the 2026 receive gives it.
struct Received {
  std::uint8_t data[8];
  std::uint8_t length;
  std::uint32_t time;
};
auto& latestCache() { return detail::latestCacheOf<Received>(); }

// A frame that failed never reached the bus, nor so the callbacks.
void send(uint32_t messageID, const uint8_t* data, uint8_t dataSize, int32_t periodMs,
          int32_t* status) {
  *status = detail::sendCan(messageID, data, dataSize, periodMs);
  if (*status != 0 || !detail::canSendCallbacks().any()) return;
  detail::canSendCallbacks().each([&](HAL_CAN_SendMessageCallback callback, void* param) {
    callback("SendMessage", param, messageID, data, dataSize, periodMs, status);
  });
}

// The callbacks' answer to *messageID; nobody answering (the size still the
// sentinel, the status unchanged) reports that no frame came.
void askCallbacks(uint32_t* messageID, uint32_t messageIDMask, uint8_t* data, uint8_t* dataSize,
                  uint32_t* timeStamp, int32_t* status) {
  *dataSize = HALSIM_CAN_NO_ANSWER_SIZE;
  const int32_t before = *status;
  detail::canReceiveCallbacks().each([&](HAL_CAN_ReceiveMessageCallback callback, void* param) {
    callback("ReceiveMessage", param, messageID, messageIDMask, data, dataSize, timeStamp, status);
  });
  if (*dataSize == HALSIM_CAN_NO_ANSWER_SIZE && *status == before) {
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
  }
}

}  // namespace

HAL_EXPORT HAL_CANHandle HAL_InitializeCAN(HAL_CANManufacturer manufacturer, int32_t deviceId,
                                           HAL_CANDeviceType deviceType, int32_t* status) {
  return detail::openCan(manufacturer, deviceId, deviceType, *status);
}

HAL_EXPORT void HAL_CleanCAN(HAL_CANHandle handle) {
  detail::releaseCan(handle);
  latestCache().forget(handle);
}

HAL_EXPORT void HAL_CAN_SendMessage(uint32_t messageID, const uint8_t* data, uint8_t dataSize,
                                    int32_t periodMs, int32_t* status) {
  send(messageID, data, dataSize, periodMs, status);
}

// A receive fault first, then a scripted reply, then the callbacks. An
// identifier fault asks for the other identifier, and so reports it back.
HAL_EXPORT void HAL_CAN_ReceiveMessage(uint32_t* messageID, uint32_t messageIDMask, uint8_t* data,
                                       uint8_t* dataSize, uint32_t* timeStamp, int32_t* status) {
  detail::ReceiveFault fault;
  HalSim::Reply reply;
  const bool scripted = detail::receiveCan(*messageID & messageIDMask, fault, reply);
  if (fault.status) {
    std::memset(data, detail::kGarbage, 8);
    *dataSize = 8;
    *status = *fault.status;
    return;
  }
  if (fault.answered) *messageID = *fault.answered;
  if (scripted) {
    // The caller's area is 8 bytes, whatever length the reply reports.
    std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.length, 8));
    *dataSize = reply.length;
    *timeStamp = 0;
    *status = reply.status;
  } else {
    askCallbacks(messageID, messageIDMask, data, dataSize, timeStamp, status);
  }
  if (fault.length && *status == 0) *dataSize = *fault.length;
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

HAL_EXPORT void HAL_CAN_GetCANStatus(float* percentBusUtilization, uint32_t* busOffCount,
                                     uint32_t* txFullCount, uint32_t* receiveErrorCount,
                                     uint32_t* transmitErrorCount, int32_t* status) {
  detail::throwIfRequestedNow(HalSim::Call::GetCANStatus);
  detail::canStatusCallbacks().each([&](HAL_CAN_GetCANStatusCallback callback, void* param) {
    callback("GetCanStatus", param, percentBusUtilization, busOffCount, txFullCount,
             receiveErrorCount, transmitErrorCount, status);
  });
}

HAL_EXPORT HAL_Bool HAL_GetSystemActive(int32_t* status) {
  const bool active = detail::systemActive();
  *status = 0;
  return active ? 1 : 0;
}

HAL_EXPORT uint64_t HAL_GetFPGATime(int32_t* /*status*/) {
  detail::throwIfRequestedNow(HalSim::Call::GetTime);
  return detail::platformMicros();
}

// The CAN stamps' clock: the platform's time in milliseconds, as its receive
// callbacks stamp frames.
HAL_EXPORT uint32_t HAL_GetCANPacketBaseTime(void) {
  detail::throwIfRequestedNow(HalSim::Call::GetTime);
  return static_cast<uint32_t>(detail::platformMicros() / 1000);
}
