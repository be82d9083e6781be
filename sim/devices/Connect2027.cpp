// The simulated controllers on the 2027 platform's CAN callbacks, on bus 0.
#include <algorithm>
#include <cstring>

#include "sim/devices/Bus.h"
#include "sim/devices/Connect.h"
#include "platform/HalSim2027.h"

namespace OrvexSim::detail {
namespace {

void onSend(const char* /*name*/, void* /*param*/, int32_t busId, uint32_t messageId,
            const HAL_CANMessage* message, int32_t periodMs, int32_t* /*status*/) {
  // A release stopping a repeating send carries a zeroed message: not a frame.
  if (busId != HAL_CAN_BUS_S0 || message == nullptr ||
      periodMs == HAL_CAN_SEND_PERIOD_STOP_REPEATING) {
    return;
  }
  Bytes bytes{};
  std::memcpy(bytes.data(), message->data, std::min<std::size_t>(message->dataSize, bytes.size()));
  deliver(messageId, bytes, message->dataSize, Clock::now());
}

// Answers only frames a controller sent; the message and status stay as they
// were for any other identifier, so another callback's answer stands.
void onReceive(const char* /*name*/, void* /*param*/, int32_t busId, uint32_t messageId,
               HAL_CANReceiveMessage* message, int32_t* status) {
  Bytes bytes{};
  Clock::time_point sent{};
  const Clock::time_point now = Clock::now();
  if (busId != HAL_CAN_BUS_S0 || !answer(messageId, bytes, sent, now)) return;
  // Stamped when the controller sent it, on the platform's monotonic time.
  message->timeStamp = platformMicrosAt(sent, now, HAL_GetMonotonicTime());
  message->message.flags = HAL_CAN_NO_FLAGS;
  message->message.dataSize = static_cast<uint8_t>(bytes.size());
  std::memcpy(message->message.data, bytes.data(), bytes.size());
  *status = 0;
}

}  // namespace

void registerCanCallbacks() {
  HALSIM_RegisterCanSendMessageCallback(onSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(onReceive, nullptr);
}

}  // namespace OrvexSim::detail
