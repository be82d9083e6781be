// The simulated controllers on the 2026 platform's CAN callbacks, on the
// platform's FPGA time.
#include <algorithm>
#include <cstring>

#include "platform/HalSim2026.h"
#include "platform/Platform.h"
#include "simulation/devices/Bus.h"
#include "simulation/devices/Connect.h"

namespace OrvexSim::detail {
namespace {

void onSend(const char* /*name*/, void* /*param*/, uint32_t messageID, const uint8_t* data,
            uint8_t dataSize, int32_t /*periodMs*/, int32_t* status) {
  // A release stopping a repeating send carries no data: nothing to deliver.
  if (data == nullptr) return;
  Bytes bytes{};
  std::memcpy(bytes.data(), data, std::min<std::size_t>(dataSize, bytes.size()));
  if (!deliver(messageID, bytes, dataSize, platformNow())) *status = Platform::kTransmitQueueFull;
}

// Answers only frames a controller sent; every output stays as it was for any
// other identifier, so another callback's answer stands.
void onReceive(const char* /*name*/, void* /*param*/, uint32_t* messageID, uint32_t messageIDMask,
               uint8_t* data, uint8_t* dataSize, uint32_t* timeStamp, int32_t* status) {
  Bytes bytes{};
  Micros at = 0;
  if (!answer(*messageID & messageIDMask, bytes, at, platformNow())) return;
  std::memcpy(data, bytes.data(), bytes.size());
  *dataSize = static_cast<uint8_t>(bytes.size());
  // Stamped when it crossed, in the platform's milliseconds (the CAN time base).
  *timeStamp = static_cast<uint32_t>(onPlatformClock(at) / 1000);
  *status = 0;
}

void onStatus(const char* /*name*/, void* /*param*/, float* utilisation, uint32_t* busOff,
              uint32_t* transmitFull, uint32_t* receiveErrors, uint32_t* transmitErrors,
              int32_t* /*status*/) {
  answerCanStatus(utilisation, busOff, transmitFull, receiveErrors, transmitErrors);
}

}  // namespace

void registerCanCallbacks() {
  HALSIM_RegisterCanSendMessageCallback(onSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(onReceive, nullptr);
  HALSIM_RegisterCanGetCANStatusCallback(onStatus, nullptr);
}

}  // namespace OrvexSim::detail
