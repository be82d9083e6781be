// The platform as the device API uses it (platform/Platform.h): the bus
// thread's CAN port, the board thread's I2C port, the commands that callers'
// threads send at once, and opening and releasing devices. Every platform
// call is guarded: one that throws gives kPlatformThrew and a line on
// standard error (once), never an exception out of the library.
#pragma once

#include <cstdint>

#include "orvexlib/board/BoardPort.h"
#include "orvexlib/bus/Port.h"

namespace OrvexLib {

// The Port over the platform library.
class PlatformPort final : public Port {
 public:
  Micros now() override;
  Micros stampNow() override;
  Micros toPlatform(Micros stamp) override;
  std::int32_t send(std::uint32_t identifier, const Orvex::Frame& frame) override;
  bool receive(std::uint32_t identifier, Received& frame) override;
  bool latest(std::int32_t canHandle, std::uint32_t api, Received& frame) override;
  bool enabled() override;
  BusReport busReport() override;
};

// The BoardPort over the platform library.
class PlatformBoardPort final : public BoardPort {
 public:
  Micros now() override;
  std::int32_t write(std::int32_t port, const std::uint8_t* bytes, std::int32_t count) override;
  std::int32_t read(std::int32_t port, std::uint8_t* bytes, std::int32_t count) override;
};

// Sends a command frame of API number `api` to the controller at
// `deviceNumber` on bus 0, from the calling thread; the platform's status.
std::int32_t sendCommand(std::int32_t deviceNumber, std::uint32_t api, const Orvex::Frame& frame);

// Opens the controller at `deviceNumber` for its periodic frames: the
// handle, or 0 with the platform's status in `status`.
std::int32_t openController(std::int32_t deviceNumber, std::int32_t& status);
void releaseController(std::int32_t canHandle);

// The board's I2C port: its open's status (0: opened).
std::int32_t openBoardPort(std::int32_t port);
void closeBoardPort(std::int32_t port);

}  // namespace OrvexLib
