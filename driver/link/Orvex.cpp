#include "driver/link/Orvex.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "protocol/Catalogue.h"
#include "protocol/Heartbeat.h"
#include "driver/link/Pause.h"
#include "platform/Platform.h"

namespace Orvex {
namespace {

constexpr double kBeatSeconds = std::chrono::duration<double>(kHeartbeatPeriod).count();

}  // namespace

void delay(long /*handle*/, double seconds) { Pause::sleepSeconds(seconds); }

void sendMessage(unsigned int base, unsigned char* data, int deviceNumber) {
  Platform::sendFrame(Platform::kBus, base + static_cast<unsigned int>(deviceNumber), data);
}

int receiveMessage(unsigned int base, unsigned char* data, int deviceNumber) {
  std::uint8_t area[kFrameLength] = {};
  Platform::Received received{};
  try {
    received = Platform::receiveFrame(Platform::kBus, base + static_cast<unsigned int>(deviceNumber),
                                      area);
  } catch (...) {
    // Whatever the platform threw, standard exception or not: no reply.
    return 0;
  }
  // A negative status is an error, not a frame, whatever its value; the two
  // "no frame" statuses are negative too.
  if (!Platform::isFrame(received.status)) return 0;
  std::memcpy(data, area, std::min<std::size_t>(received.length, kFrameLength));
  return 1;
}

namespace {

// One cycle's beat, by the rule of two looks.
void beat(unsigned char* payload, int deviceNumber) {
  if (const auto api = heartbeatFor([] { return Platform::robotEnabled(); })) {
    sendMessage(identifierBase(*api), payload, deviceNumber);
  }
}

}  // namespace

void Run(long handle, bool stop, int deviceNumber) {
  unsigned char payload[kFrameLength] = {};
  while (!stop) {
    try {
      beat(payload, deviceNumber);
    } catch (...) {
      // A platform call threw (in simulation they run user code): this cycle
      // sends nothing more, and the next goes on. Nothing may end the thread.
    }
    delay(handle, kBeatSeconds);
  }
}

void Stop(bool& flag) { flag = true; }

}  // namespace Orvex
