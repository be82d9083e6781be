// The platform as the device API uses it (platform/Platform.h): the bus
// thread's port, the commands that callers' threads send at once, and
// opening and releasing devices.
#pragma once

#include <cstdint>

#include "orvexlib/link/Port.h"

namespace OrvexLib {

// The Port over the platform library.
class PlatformPort final : public Port {
 public:
  Micros platformNow() override;
  void send(std::uint32_t identifier, const Orvex::Frame& frame) override;
  bool receive(std::uint32_t identifier, Received& frame) override;
  bool latest(std::int32_t canHandle, std::uint32_t api, Received& frame) override;
  bool enabled() override;
  bool i2cWrite(std::int32_t port, const std::uint8_t* bytes, std::int32_t count) override;
  bool i2cRead(std::int32_t port, std::uint8_t* bytes, std::int32_t count) override;
};

// The platform's clock in microseconds, from any thread: the CAN stamps'
// time base, extended past its wrap (32-bit milliseconds on 2026).
Micros platformMicros();

// Sends a command frame of API number `api` to the controller at
// `deviceNumber` on bus 0, from the calling thread.
void sendCommand(std::int32_t deviceNumber, std::uint32_t api, const Orvex::Frame& frame);

// Opens the controller at `deviceNumber` for its periodic frames; the handle.
std::int32_t openController(std::int32_t deviceNumber);
void releaseController(std::int32_t canHandle);

void openBoardPort(std::int32_t port);
void closeBoardPort(std::int32_t port);

}  // namespace OrvexLib
