/*
 * Connects the device code to the platform library for CAN frames, I2C transfers and time, and
 * turns the platform's wrapping tick counter into 64-bit microseconds. Reading the clock moves
 * latestTicks forward; frame stamps are extended against that shared count but never move it. The
 * clock must therefore be read more often than once per half wrap, about 24.8 days for 32-bit
 * milliseconds, or a later tick is taken for an earlier one.
 */
#include "orvexlib/link/PlatformPort.h"

#include <atomic>
#include <limits>

#include "platform/Platform.h"
#include "protocol/Ads1015.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// The latest extended tick count any thread saw.
std::atomic<std::uint64_t> latestTicks{0};

// `ticks` of a counter that wraps at 2^Bits, extended to 64 bits as the
// count nearest `recent` (no further from it than half a wrap).
template <int Bits>
std::uint64_t extendFrom(std::uint64_t recent, std::uint64_t ticks) {
  // A 64-bit counter needs no extension, and the shifts below would be invalid for it; if
  // constexpr leaves them uncompiled.
  if constexpr (Bits >= 64) {
    return ticks;
  } else {
    // Without this, a first 32-bit count of 0xF0000000 would look like a step back from 0 and wrap
    // to a huge number.
    if (recent == 0) return ticks;  // the first look
    constexpr std::uint64_t mask = (std::uint64_t{1} << Bits) - 1;
    constexpr std::uint64_t half = std::uint64_t{1} << (Bits - 1);
    const std::uint64_t step = (ticks - recent) & mask;  // forward distance, wrapping
    // With 32 bits, recent 0xFFFFFFF0 and ticks 0x10 give step 0x20 and the result 0x100000010.
    // From there, a stamp of 0xFFFFFFF0 is 0x20 back and gives 0xFFFFFFF0 again.
    return step < half ? recent + step : recent - ((recent - ticks) & mask);
  }
}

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

Micros micros(std::uint64_t ticks) {
  return static_cast<Micros>(ticks * Platform::kStampMicros);
}

Micros stampMicros(std::uint64_t stamp) {
  // A frame usually arrived before the latest clock reading, so its stamp may extend backwards.
  return micros(extend(latestTicks.load(std::memory_order_relaxed), stamp));
}

}  // namespace

Micros platformMicros() { return micros(nowTicks()); }

Micros PlatformPort::platformNow() { return platformMicros(); }

void PlatformPort::send(std::uint32_t identifier, const Orvex::Frame& frame) {
  Platform::sendFrame(Platform::kBus, identifier, frame.data());
}

bool PlatformPort::receive(std::uint32_t identifier, Received& frame) {
  // Cleared first, so bytes the platform leaves unwritten are zero rather than an earlier frame's.
  // When nothing is received, the stamp keeps its old value.
  frame.data = {};
  const Platform::Received received = Platform::receiveFrame(Platform::kBus, identifier, frame.data.data());
  if (!Platform::isFrame(received.status)) return false;
  frame.stamp = stampMicros(received.stamp);
  return true;
}

bool PlatformPort::latest(std::int32_t canHandle, std::uint32_t api, Received& frame) {
  frame.data = {};
  const Platform::Latest found =
      Platform::latestFrame(canHandle, static_cast<std::int32_t>(api), frame.data.data());
  if (!found.found) return false;
  frame.stamp = stampMicros(found.stamp);
  return true;
}

bool PlatformPort::enabled() { return Platform::robotEnabled(); }

bool PlatformPort::i2cWrite(std::int32_t port, const std::uint8_t* bytes, std::int32_t count) {
  // A negative result is the failure; zero counts as success.
  return Platform::writeI2c(port, Venli::kAddress, bytes, count) >= 0;
}

bool PlatformPort::i2cRead(std::int32_t port, std::uint8_t* bytes, std::int32_t count) {
  return Platform::readI2c(port, Venli::kAddress, bytes, count) >= 0;
}

void sendCommand(std::int32_t deviceNumber, std::uint32_t api, const Orvex::Frame& frame) {
  // Builds the full identifier itself, whereas PlatformPort::send expects it ready made.
  Platform::sendFrame(Platform::kBus, Orvex::identifierOf(api, deviceNumber), frame.data());
}

std::int32_t openController(std::int32_t deviceNumber) {
  // The handle returned is the one latest and releaseController take.
  return Platform::openDevice(Platform::kBus, Orvex::kManufacturer, deviceNumber,
                              Orvex::kDeviceType);
}

void releaseController(std::int32_t canHandle) { Platform::releaseDevice(canHandle); }

void openBoardPort(std::int32_t port) { Platform::openI2c(port); }

void closeBoardPort(std::int32_t port) { Platform::closeI2c(port); }

}  // namespace OrvexLib
