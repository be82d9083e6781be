// The 2027 platform library's CAN, clock and enabled-state calls, simulated,
// running the CAN simulation callbacks (registered through
// standin/platform/CanCallbacks.cpp): defined against the declarations the driver
// and the simulated devices call (platform/Hal2027.h, HalSim2027.h).
// Scripted replies and frames answer first; otherwise the receive callbacks
// do, with the platform's sentinel and its cache of latest frames. The faults
// of standin/control/HalSimFaults.h come before either. The simulated robot
// controller has bus 0 only: any other bus is out of range.
#include <algorithm>
#include <cstring>

#include "platform/HalSim2027.h"
#include "standin/platform/CanCallbacks.h"
#include "standin/platform/Can.h"
#include "standin/platform/Clock.h"
#include "standin/control/Export.h"
#include "standin/platform/LatestCache.h"
#include "standin/platform/SystemState.h"

namespace detail = HalSim::detail;

namespace {

auto& latestCache() { return detail::latestCacheOf<HAL_CANReceiveMessage>(); }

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

// A frame that failed never reached the bus, nor so the callbacks.
void send(int32_t busId, uint32_t messageId, const HAL_CANMessage& message, int32_t periodMs,
          int32_t* status) {
  *status = detail::sendCan(messageId, message.data, message.dataSize, periodMs);
  if (*status != 0 || !detail::canSendCallbacks().any()) return;
  detail::canSendCallbacks().each([&](HAL_CAN_SendMessageCallback callback, void* param) {
    callback("SendMessage", param, busId, messageId, &message, periodMs, status);
  });
}

// The callbacks' answer to messageId; nobody answering (the length still the
// sentinel, the status unchanged) reports that no frame came, the sentinel
// left in the message.
void askCallbacks(int32_t busId, uint32_t messageId, HAL_CANReceiveMessage* message,
                  int32_t* status) {
  message->message.dataSize = HALSIM_CAN_NO_ANSWER_SIZE;
  const int32_t before = *status;
  detail::canReceiveCallbacks().each([&](HAL_CAN_ReceiveMessageCallback callback, void* param) {
    callback("ReceiveMessage", param, busId, messageId, message, status);
  });
  if (message->message.dataSize == HALSIM_CAN_NO_ANSWER_SIZE && *status == before) {
    *status = HAL_ERR_CANSessionMux_MessageNotFound;
  }
}

}  // namespace

HAL_EXPORT HAL_CANHandle HAL_InitializeCAN(int32_t busId, HAL_CANManufacturer manufacturer,
                                           int32_t deviceId, HAL_CANDeviceType deviceType,
                                           int32_t* status) {
  if (!onBus(busId, status)) return 0;
  return detail::openCan(manufacturer, deviceId, deviceType, *status);
}

HAL_EXPORT void HAL_CleanCAN(HAL_CANHandle handle) {
  detail::releaseCan(handle);
  latestCache().forget(handle);
}

HAL_EXPORT void HAL_CAN_SendMessage(int32_t busId, uint32_t messageId,
                                    const struct HAL_CANMessage* message, int32_t periodMs,
                                    int32_t* status) {
  if (!onBus(busId, status)) return;
  send(busId, messageId, *message, periodMs, status);
}

// A receive fault first, then a scripted reply, then the callbacks. An
// identifier fault asks for the other identifier; the receive reports none.
HAL_EXPORT void HAL_CAN_ReceiveMessage(int32_t busId, uint32_t messageId,
                                       struct HAL_CANReceiveMessage* message, int32_t* status) {
  if (!onBus(busId, status)) return;
  detail::ReceiveFault fault;
  HalSim::Reply reply;
  const bool scripted = detail::receiveCan(messageId, fault, reply);
  if (fault.status) {
    HalSim::Bytes garbage;
    garbage.fill(detail::kGarbage);
    fill(*message, garbage, 8);
    *status = *fault.status;
    return;
  }
  if (scripted) {
    fill(*message, reply.data, reply.length);
    *status = reply.status;
  } else {
    askCallbacks(busId, fault.answered.value_or(messageId), message, status);
  }
  if (fault.length && *status == 0) message->message.dataSize = *fault.length;
}

// A frame set for the test answers first; then a receive of the full
// identifier, whose frame is kept; failing that the frame kept last time.
HAL_EXPORT void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId,
                                        struct HAL_CANReceiveMessage* message, int32_t* status) {
  HalSim::Bytes frame{};
  if (detail::latestCan(handle, apiId, frame)) {
    fill(*message, frame, static_cast<std::uint8_t>(frame.size()));
    *status = 0;
    return;
  }
  std::uint32_t identifier = 0;
  if (!detail::identifierOf(handle, apiId, identifier)) {
    *status = HAL_HANDLE_ERROR;
    return;
  }
  HAL_CAN_ReceiveMessage(HAL_CAN_BUS_S0, identifier, message, status);
  latestCache().settle(handle, identifier, *message, *status);
}

HAL_EXPORT void HAL_CAN_GetCANStatus(int32_t busId, float* percentBusUtilization,
                                     uint32_t* busOffCount, uint32_t* txFullCount,
                                     uint32_t* receiveErrorCount, uint32_t* transmitErrorCount,
                                     int32_t* status) {
  detail::throwIfRequestedNow(HalSim::Call::GetCANStatus);
  if (!onBus(busId, status)) return;
  detail::canStatusCallbacks().each([&](HAL_CAN_GetCANStatusCallback callback, void* param) {
    callback("GetCanStatus", param, busId, percentBusUtilization, busOffCount, txFullCount,
             receiveErrorCount, transmitErrorCount, status);
  });
}

// The Driver Station state as the last refresh published it, as WPILib's 2027
// simulation answers: a robot program's loop refreshes every cycle.
HAL_EXPORT HAL_Bool HAL_GetOutputsEnabled(void) { return detail::outputsEnabled() ? 1 : 0; }

HAL_EXPORT HAL_Bool HAL_RefreshDSData(void) { return detail::refresh() ? 1 : 0; }

HAL_EXPORT uint64_t HAL_GetMonotonicTime(void) {
  detail::throwIfRequestedNow(HalSim::Call::GetTime);
  return detail::platformMicros();
}
