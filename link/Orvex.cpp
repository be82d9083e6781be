#include "link/Orvex.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "protocol/Catalogue.h"
#include "link/Pause.h"
#include "link/hal_can.h"

namespace Orvex {
namespace {

// The platform's two ways of saying that no frame has come.
constexpr std::int32_t kNoSuchFrame = -44087;
constexpr std::int32_t kReceiveTimedOut = -1154;

constexpr double kHeartbeatPeriod = 0.1;

bool isReply(std::int32_t status) {
  // A negative status is an error, not a frame, whatever its value; the two
  // "no frame" codes are negative too.
  static_assert(kNoSuchFrame < 0 && kReceiveTimedOut < 0);
  return status >= 0;
}

}  // namespace

void delay(long /*handle*/, double seconds) { Pause::sleepSeconds(seconds); }

void sendMessage(unsigned int base, unsigned char* data, int deviceNumber) {
  std::int32_t status = 0;
  HAL_CAN_SendMessage(base + static_cast<unsigned int>(deviceNumber), data, kFrameLength, 0,
                      &status);
}

int receiveMessage(unsigned int base, unsigned char* data, int deviceNumber) {
  std::uint32_t identifier = base + static_cast<unsigned int>(deviceNumber);
  std::uint8_t area[kFrameLength] = {};
  std::uint8_t length = 0;
  std::uint32_t timeStamp = 0;
  std::int32_t status = 0;
  try {
    HAL_CAN_ReceiveMessage(&identifier, kIdentifierMask, area, &length, &timeStamp, &status);
  } catch (const std::exception&) {
    return 0;
  }
  if (!isReply(status)) return 0;
  std::memcpy(data, area, std::min<std::size_t>(length, kFrameLength));
  return 1;
}

void Run(long handle, bool stop, int deviceNumber) {
  unsigned char payload[kFrameLength] = {};
  std::int32_t status = 0;
  while (!stop) {
    if (HAL_GetSystemActive(&status) == 0) {
      sendMessage(identifierBase(Api::heartbeatInactive), payload, deviceNumber);
    } else if (HAL_GetSystemActive(&status) != 0) {
      // Sent only when a second look agrees, so a robot being disabled right
      // now does not get one more "active" beat.
      sendMessage(identifierBase(Api::heartbeatActive), payload, deviceNumber);
    }
    delay(handle, kHeartbeatPeriod);
  }
}

void Stop(bool& flag) { flag = true; }

}  // namespace Orvex
