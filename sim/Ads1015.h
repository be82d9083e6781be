// The model of the Venli board's converter (ADS1015 register layout), as
// described in sim/HalSimI2c.h. Internal to the simulated platform; the caller
// serialises access.
#pragma once

#include <array>
#include <cstdint>

namespace HalSim::detail {

struct Ads1015 {
  std::uint8_t pointer = 0;
  // Conversion, configuration, low and high threshold, at power-up.
  std::array<std::uint16_t, 4> registers{0x0000, 0x8583, 0x8000, 0x7FFF};
  std::array<double, 4> inputs{};  // volts against ground
};

// A write of `count` bytes: pointer, then optionally a register's MSB and LSB.
void write(Ads1015& converter, const std::uint8_t* bytes, std::int32_t count);
// A read of `count` bytes from the register pointed at.
void read(Ads1015& converter, std::uint8_t* buffer, std::int32_t count);

}  // namespace HalSim::detail
