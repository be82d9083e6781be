// The 2026 platform library's CAN and enabled-state calls, simulated:
// defined against the declarations the driver calls (platform/Hal2026.h).
#include <algorithm>
#include <cstring>

#include "platform/Hal2026.h"
#include "sim/Can.h"
#include "sim/Export.h"
#include "sim/SystemState.h"

namespace detail = HalSim::detail;

HAL_EXPORT HAL_CANHandle HAL_InitializeCAN(HAL_CANManufacturer manufacturer, int32_t deviceId,
                                           HAL_CANDeviceType deviceType, int32_t* status) {
  const HAL_CANHandle handle = detail::openCan(manufacturer, deviceId, deviceType);
  *status = 0;
  return handle;
}

HAL_EXPORT void HAL_CleanCAN(HAL_CANHandle handle) { detail::releaseCan(handle); }

HAL_EXPORT void HAL_CAN_SendMessage(uint32_t messageID, const uint8_t* data, uint8_t dataSize,
                                    int32_t periodMs, int32_t* status) {
  detail::sendCan(messageID, data, dataSize, periodMs);
  *status = 0;
}

// Answers when the frame asked for is there; otherwise leaves every output
// alone and reports that no frame came, as the platform does.
HAL_EXPORT void HAL_CAN_ReceiveMessage(uint32_t* messageID, uint32_t messageIDMask, uint8_t* data,
                                       uint8_t* dataSize, uint32_t* timeStamp, int32_t* status) {
  HalSim::Reply reply;
  if (!detail::receiveCan(*messageID & messageIDMask, reply)) {
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
    return;
  }
  // The caller's area is 8 bytes, whatever length the reply reports.
  std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.length, 8));
  *dataSize = reply.length;
  *timeStamp = 0;
  *status = reply.status;
}

HAL_EXPORT void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId, uint8_t* data,
                                        int32_t* length, uint64_t* receivedTimestamp,
                                        int32_t* status) {
  HalSim::Bytes frame{};
  if (!detail::latestCan(handle, apiId, frame)) {
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
    return;
  }
  std::memcpy(data, frame.data(), frame.size());
  *length = static_cast<int32_t>(frame.size());
  *receivedTimestamp = 0;
  *status = 0;
}

HAL_EXPORT HAL_Bool HAL_GetSystemActive(int32_t* status) {
  const bool active = detail::systemActive();
  *status = 0;
  return active ? 1 : 0;
}
