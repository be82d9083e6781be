// The simulated controllers on the 2027 platform's CAN callbacks, on bus 0,
// on the platform's monotonic time.
#include <algorithm>
#include <cstring>

#include "platform/HalSim2027.h"
#include "platform/Platform.h"
#include "simulation/devices/Bus.h"
#include "simulation/devices/Connect.h"

namespace OrvexSim::detail {
namespace {

void onSend(const char* /*name*/, void* /*param*/, int32_t busId, uint32_t messageId,
            const HAL_CANMessage* message, int32_t periodMs, int32_t* status) {
  // A release stopping a repeating send carries a zeroed message: not a frame.
  if (busId != HAL_CAN_BUS_S0 || message == nullptr ||
      periodMs == HAL_CAN_SEND_PERIOD_STOP_REPEATING) {
    return;
  }
  Bytes bytes{};
  std::memcpy(bytes.data(), message->data, std::min<std::size_t>(message->dataSize, bytes.size()));
  if (!deliver(messageId, bytes, message->dataSize, platformNow())) {
    *status = Platform::kTransmitQueueFull;
  }
}

// Answers only frames a controller sent; the message and status stay as they
// were for any other identifier, so another callback's answer stands.
void onReceive(const char* /*name*/, void* /*param*/, int32_t busId, uint32_t messageId,
               HAL_CANReceiveMessage* message, int32_t* status) {
  Bytes bytes{};
  Micros at = 0;
  if (busId != HAL_CAN_BUS_S0 || !answer(messageId, bytes, at, platformNow())) return;
  // Stamped when it crossed, on the platform's monotonic time.
  message->timeStamp = static_cast<uint64_t>(onPlatformClock(at));
  message->message.flags = HAL_CAN_NO_FLAGS;
  message->message.dataSize = static_cast<uint8_t>(bytes.size());
  std::memcpy(message->message.data, bytes.data(), bytes.size());
  *status = 0;
}

void onStatus(const char* /*name*/, void* /*param*/, int32_t busId, float* utilisation,
              uint32_t* busOff, uint32_t* transmitFull, uint32_t* receiveErrors,
              uint32_t* transmitErrors, int32_t* /*status*/) {
  if (busId != HAL_CAN_BUS_S0) return;
  answerCanStatus(utilisation, busOff, transmitFull, receiveErrors, transmitErrors);
}

}  // namespace

void registerCanCallbacks() {
  HALSIM_RegisterCanSendMessageCallback(onSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(onReceive, nullptr);
  HALSIM_RegisterCanGetCANStatusCallback(onStatus, nullptr);
}

}  // namespace OrvexSim::detail
