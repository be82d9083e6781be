#include "orvexlib/link/PlatformPort.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "orvexlib/link/Clock.h"
#include "orvexlib/link/Extend.h"
#include "orvexlib/link/Guarded.h"
#include "platform/Platform.h"
#include "protocol/Ads1015.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// The latest extended tick count of the stamps' clock any thread saw.
std::atomic<std::uint64_t> latestTicks{0};

std::uint64_t extend(std::uint64_t recent, std::uint64_t ticks) {
  return extendFrom<Platform::kStampBits>(recent, ticks);
}

std::uint64_t nowTicks() {
  // Relaxed order is enough, since the count itself is all the threads share through it.
  std::uint64_t seen = latestTicks.load(std::memory_order_relaxed);
  const std::uint64_t now = extend(seen, Platform::canTime());
  // Only forward: another thread may have seen a later tick meanwhile.
  while (now > seen && !latestTicks.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return now;
}

Micros micros(std::uint64_t ticks) { return static_cast<Micros>(ticks * Platform::kStampMicros); }

Micros stampMicros(std::uint64_t stamp) {
  // A frame usually arrived before the latest clock reading, so its stamp may extend backwards.
  return micros(extend(latestTicks.load(std::memory_order_relaxed), stamp));
}

// Whether the platform's receive said that no frame has come.
bool noFrame(std::int32_t status) {
  return status == Platform::kNoSuchFrame || status == Platform::kReceiveTimedOut;
}

}  // namespace

Micros PlatformPort::now() { return platformMicros(); }

Micros PlatformPort::stampNow() {
  return guarded("CAN time base", [] { return micros(nowTicks()); },
                 [] { return micros(latestTicks.load(std::memory_order_relaxed)); });
}

Micros PlatformPort::toPlatform(Micros stamp) {
  if constexpr (Platform::kStampBits >= 64 && Platform::kStampMicros == 1) {
    return stamp;  // the stamps are on the platform's clock
  } else {
    return now() - (stampNow() - stamp);
  }
}

std::int32_t PlatformPort::send(std::uint32_t identifier, const Orvex::Frame& frame) {
  return guarded("CAN send",
                 [&] { return Platform::sendFrame(Platform::kBus, identifier, frame.data()); },
                 threwStatus());
}

bool PlatformPort::receive(std::uint32_t identifier, Received& frame) {
  frame = Received{};
  return guarded(
      "CAN receive",
      [&] {
        const Platform::Received received =
            Platform::receiveFrame(Platform::kBus, identifier, frame.data.data());
        if (noFrame(received.status)) return false;
        frame.status = received.status;
        frame.length = received.length;
        frame.identifier = received.identifier;
        frame.stamp = stampMicros(received.stamp);
        return true;
      },
      [&] {
        frame.status = kPlatformThrew;
        return true;
      });
}

bool PlatformPort::latest(std::int32_t canHandle, std::uint32_t api, Received& frame) {
  frame = Received{};
  return guarded(
      "CAN latest frame",
      [&] {
        const Platform::Latest found =
            Platform::latestFrame(canHandle, static_cast<std::int32_t>(api), frame.data.data());
        if (!found.found) return false;
        frame.status = found.status;
        frame.length = found.length;
        frame.stamp = stampMicros(found.stamp);
        return true;
      },
      [] { return false; });
}

bool PlatformPort::enabled() {
  // One that cannot tell is taken for disabled: the controllers stop.
  return guarded("enabled state", [] { return Platform::robotEnabled(); }, [] { return false; });
}

BusReport PlatformPort::busReport() {
  return guarded(
      "CAN status",
      [] {
        const Platform::CanStatus status = Platform::canStatus(Platform::kBus);
        return BusReport{static_cast<double>(status.utilization), status.status};
      },
      [] { return BusReport{0.0, kPlatformThrew}; });
}

Micros PlatformBoardPort::now() { return platformMicros(); }

std::int32_t PlatformBoardPort::write(std::int32_t port, const std::uint8_t* bytes,
                                      std::int32_t count) {
  return guarded("I2C write", [&] { return Platform::writeI2c(port, Venli::kAddress, bytes, count); },
                 threwStatus());
}

std::int32_t PlatformBoardPort::read(std::int32_t port, std::uint8_t* bytes, std::int32_t count) {
  return guarded("I2C read", [&] { return Platform::readI2c(port, Venli::kAddress, bytes, count); },
                 threwStatus());
}

// A command the transmit queue had no room for is tried again a few times, a
// frame's time on the wire apart (the queue takes one more each time): a
// robot loop's burst of commands beside the bus thread's frames (ten frames
// fill the queue) loses none; a queue full for longer (a bus without its
// controllers acknowledging) costs the caller at most those waits.
std::int32_t sendCommand(std::int32_t deviceNumber, std::uint32_t api, const Orvex::Frame& frame) {
  constexpr int kTries = 4;
  constexpr auto kWait = std::chrono::microseconds(200);
  std::int32_t status = 0;
  for (int tries = 0; tries < kTries; ++tries) {
    if (tries > 0) std::this_thread::sleep_for(kWait);
    status = guarded("CAN send",
                     [&] {
                       return Platform::sendFrame(Platform::kBus, Orvex::identifierOf(api, deviceNumber),
                                                  frame.data());
                     },
                     threwStatus());
    if (status != Platform::kTransmitQueueFull) break;
  }
  return status;
}

std::int32_t openController(std::int32_t deviceNumber, std::int32_t& status) {
  status = 0;
  return guarded("CAN open",
                 [&] {
                   return Platform::openDevice(Platform::kBus, Orvex::kManufacturer, deviceNumber,
                                               Orvex::kDeviceType, &status);
                 },
                 [&] {
                   status = kPlatformThrew;
                   return 0;
                 });
}

void releaseController(std::int32_t canHandle) {
  guarded("CAN release", [&] { Platform::releaseDevice(canHandle); }, [] {});
}

std::int32_t openBoardPort(std::int32_t port) {
  return guarded("I2C open", [&] { return Platform::openI2c(port); }, threwStatus());
}

void closeBoardPort(std::int32_t port) {
  guarded("I2C close", [&] { Platform::closeI2c(port); }, [] {});
}

}  // namespace OrvexLib
