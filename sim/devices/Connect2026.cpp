// The simulated controllers on the 2026 platform's CAN callbacks.
#include <algorithm>
#include <cstring>

#include "sim/devices/Bus.h"
#include "sim/devices/Connect.h"
#include "platform/HalSim2026.h"

namespace OrvexSim::detail {
namespace {

void onSend(const char* /*name*/, void* /*param*/, uint32_t messageID, const uint8_t* data,
            uint8_t dataSize, int32_t /*periodMs*/, int32_t* /*status*/) {
  // A release stopping a repeating send carries no data: nothing to deliver.
  if (data == nullptr) return;
  Bytes bytes{};
  std::memcpy(bytes.data(), data, std::min<std::size_t>(dataSize, bytes.size()));
  deliver(messageID, bytes, dataSize, Clock::now());
}

// Answers only frames a controller sent; every output stays as it was for any
// other identifier, so another callback's answer stands.
void onReceive(const char* /*name*/, void* /*param*/, uint32_t* messageID, uint32_t messageIDMask,
               uint8_t* data, uint8_t* dataSize, uint32_t* timeStamp, int32_t* status) {
  Bytes bytes{};
  Clock::time_point sent{};
  const Clock::time_point now = Clock::now();
  if (!answer(*messageID & messageIDMask, bytes, sent, now)) return;
  std::memcpy(data, bytes.data(), bytes.size());
  *dataSize = static_cast<uint8_t>(bytes.size());
  // Stamped when the controller sent it, in the platform's milliseconds.
  int32_t timeStatus = 0;
  *timeStamp = static_cast<uint32_t>(platformMicrosAt(sent, now, HAL_GetFPGATime(&timeStatus)) / 1000);
  *status = 0;
}

}  // namespace

void registerCanCallbacks() {
  HALSIM_RegisterCanSendMessageCallback(onSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(onReceive, nullptr);
}

}  // namespace OrvexSim::detail
