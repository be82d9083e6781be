// What the board thread needs of the platform's I2C ports, as one interface:
// the platform itself (orvexlib/link/PlatformPort.h), or a simulated port in
// simulated time in the tests.
#pragma once

#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

class BoardPort {
 public:
  virtual ~BoardPort() = default;

  // The platform's clock (microseconds).
  virtual Micros now() = 0;

  // Transfers with the board's converter on `port`: the platform's result,
  // negative on failure (kPlatformThrew for a call that threw).
  virtual std::int32_t write(std::int32_t port, const std::uint8_t* bytes, std::int32_t count) = 0;
  virtual std::int32_t read(std::int32_t port, std::uint8_t* bytes, std::int32_t count) = 0;
};

}  // namespace OrvexLib
