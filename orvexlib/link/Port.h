// What the bus thread needs of the platform, as one interface: the platform
// itself (PlatformPort.h), or a simulated bus with simulated time in the
// scheduling tests.
#pragma once

#include <cstdint>

#include "orvexlib/devices/Micros.h"
#include "protocol/Messages.h"

namespace OrvexLib {

// A frame received, with the time it arrived on the platform's clock.
struct Received {
  Orvex::Frame data;
  Micros stamp;
};

class Port {
 public:
  virtual ~Port() = default;

  // The platform's clock, the one frames are stamped on (microseconds; in
  // whole milliseconds on the 2026 platform).
  virtual Micros platformNow() = 0;

  // Sends the frame once with the 29-bit identifier.
  virtual void send(std::uint32_t identifier, const Orvex::Frame& frame) = 0;

  // Takes one received frame with exactly this identifier; false when none.
  virtual bool receive(std::uint32_t identifier, Received& frame) = 0;

  // The latest periodic frame with API number `api` of the device the CAN
  // handle opened; false when none has come.
  virtual bool latest(std::int32_t canHandle, std::uint32_t api, Received& frame) = 0;

  // Whether the platform reports the robot's outputs enabled.
  virtual bool enabled() = 0;

  // I2C transfers with the board's converter on `port`; false when one failed.
  virtual bool i2cWrite(std::int32_t port, const std::uint8_t* bytes, std::int32_t count) = 0;
  virtual bool i2cRead(std::int32_t port, std::uint8_t* bytes, std::int32_t count) = 0;
};

}  // namespace OrvexLib
