// The register model of the sensor board's converter (ADS1015 layout), which
// encodes what the board measures, volts at its inputs, the way the converter
// sends it:
// - every write sets the register pointer from its first byte (bits 0-1;
//   registers 0 conversion, 1 configuration, 2 and 3 thresholds); a write of
//   pointer plus two bytes stores them, MSB first, in the register pointed at,
//   except in the read-only conversion register, where they are ignored;
// - a read returns the register pointed at, MSB first; further bytes repeat
//   the same two;
// - the conversion register holds the 12-bit two's complement code, shifted
//   left by 4, of the input pair chosen by MUX (configuration bits 12-14: 0-3
//   AIN0-AIN1, AIN0-AIN3, AIN1-AIN3, AIN2-AIN3; 4-7 AIN0-AIN3 against ground)
//   at the full scale chosen by PGA (bits 9-11: +-6.144, 4.096, 2.048, 1.024,
//   0.512 V, and +-0.256 V for 5-7). The code is volts / full scale x 2048
//   rounded to nearest (halves away from zero), clipped to -2048..2047; a
//   negative single-ended input gives a negative code, as the difference does;
// - conversions take no time: a configuration write with the OS bit (15) set
//   converts at once; in continuous mode (MODE bit 8 clear) every read of the
//   conversion register converts the inputs as they are then. Reading the
//   configuration register shows OS set (no conversion in progress);
// - at power-up the pointer is 0 and the configuration 0x8583.
// The caller serialises access.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace OrvexSim::detail {

// Conversion, configuration, low and high threshold, at power-up.
constexpr std::array<std::uint16_t, 4> kPowerUpRegisters{0x0000, 0x8583, 0x8000, 0x7FFF};

struct Converter {
  std::uint8_t pointer = 0;
  std::array<std::uint16_t, 4> registers = kPowerUpRegisters;
  std::array<double, 4> inputs{};  // volts against ground
};

// Registers and pointer as at power-up; the inputs stay as they are.
void powerUp(Converter& converter);
// A write of `count` bytes: pointer, then optionally a register's MSB and LSB.
void write(Converter& converter, const std::uint8_t* bytes, std::size_t count);
// A read of `count` bytes from the register pointed at.
void read(Converter& converter, std::uint8_t* buffer, std::size_t count);

}  // namespace OrvexSim::detail
