// The 2027 platform library's CAN and enabled-state calls, simulated:
// defined against the declarations the driver calls (platform/Hal2027.h).
// The simulated controllers are on bus 0; the simulated robot controller has
// no other bus, so any other bus number is out of range.
#include <algorithm>
#include <cstring>

#include "platform/Hal2027.h"
#include "sim/Can.h"
#include "sim/Export.h"
#include "sim/SystemState.h"

namespace detail = HalSim::detail;

namespace {

// The length the platform leaves in a message that no frame was written to.
constexpr std::uint8_t kNoFrameLength = 100;

bool onBus(std::int32_t busId, std::int32_t* status) {
  if (busId == HAL_CAN_BUS_S0) return true;
  *status = HAL_PARAMETER_OUT_OF_RANGE;
  return false;
}

// At most the 8 bytes the simulation keeps are written; dataSize is the
// reply's length as scripted, which may be more.
void fill(HAL_CANReceiveMessage& received, const HalSim::Bytes& data, std::uint8_t length) {
  received.timeStamp = 0;
  received.message.flags = HAL_CAN_NO_FLAGS;
  received.message.dataSize = length;
  std::memcpy(received.message.data, data.data(), std::min<std::size_t>(length, data.size()));
}

}  // namespace

HAL_EXPORT HAL_CANHandle HAL_InitializeCAN(int32_t busId, HAL_CANManufacturer manufacturer,
                                           int32_t deviceId, HAL_CANDeviceType deviceType,
                                           int32_t* status) {
  if (!onBus(busId, status)) return 0;
  const HAL_CANHandle handle = detail::openCan(manufacturer, deviceId, deviceType);
  *status = 0;
  return handle;
}

HAL_EXPORT void HAL_CleanCAN(HAL_CANHandle handle) { detail::releaseCan(handle); }

HAL_EXPORT void HAL_CAN_SendMessage(int32_t busId, uint32_t messageId,
                                    const struct HAL_CANMessage* message, int32_t periodMs,
                                    int32_t* status) {
  if (!onBus(busId, status)) return;
  detail::sendCan(messageId, message->data, message->dataSize, periodMs);
  *status = 0;
}

// Answers when the frame asked for is there; otherwise leaves the message
// alone but for its length, and reports that no frame came, as the platform
// does.
HAL_EXPORT void HAL_CAN_ReceiveMessage(int32_t busId, uint32_t messageId,
                                       struct HAL_CANReceiveMessage* message, int32_t* status) {
  if (!onBus(busId, status)) return;
  HalSim::Reply reply;
  if (!detail::receiveCan(messageId, reply)) {
    message->message.dataSize = kNoFrameLength;
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
    return;
  }
  fill(*message, reply.data, reply.length);
  *status = reply.status;
}

HAL_EXPORT void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId,
                                        struct HAL_CANReceiveMessage* message, int32_t* status) {
  HalSim::Bytes frame{};
  if (!detail::latestCan(handle, apiId, frame)) {
    message->message.dataSize = kNoFrameLength;
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
    return;
  }
  fill(*message, frame, static_cast<std::uint8_t>(frame.size()));
  *status = 0;
}

HAL_EXPORT HAL_Bool HAL_GetOutputsEnabled(void) { return detail::systemActive() ? 1 : 0; }
