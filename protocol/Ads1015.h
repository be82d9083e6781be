// The Venli sensor board on the I2C bus: where it sits, and the register map
// of its converter (ADS1015 layout). Shared by the drivers, which read the
// board, and the simulated board, which answers them.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace Venli {

// The board's converter answers at this 7-bit address on the robot
// controller's I2C port 1.
constexpr std::uint8_t kAddress = 0x48;
constexpr std::int32_t kPort = 1;

}  // namespace Venli

namespace Ads1015 {

// Registers, chosen by the pointer byte that starts every write.
constexpr std::uint8_t kConversionRegister = 0x00;  // the result, read-only
constexpr std::uint8_t kConfigRegister = 0x01;
constexpr std::uint8_t kPointerMask = 0x03;  // 2 and 3: the comparator's thresholds

// Configuration word.
constexpr std::uint16_t kStartConversion = 0x8000;  // OS: start a single conversion
constexpr int kMuxShift = 12;                       // MUX, bits 12-14: the inputs
constexpr int kPgaShift = 9;                        // PGA, bits 9-11: the full scale
constexpr std::uint16_t kSingleShot = 0x0100;       // MODE: power down after a conversion
constexpr unsigned kFieldMask = 0x7;

// MUX 0-3 convert an input pair (AIN0-AIN1, AIN0-AIN3, AIN1-AIN3, AIN2-AIN3),
// MUX 4-7 one input, AIN0 to AIN3, against ground.
constexpr std::uint16_t inputPair(unsigned pair) {
  return static_cast<std::uint16_t>(pair << kMuxShift);
}
constexpr std::uint16_t singleEnded(unsigned input) { return inputPair(4 + input); }
constexpr unsigned kInputs = 4;

// The PGA field for code `pga` (0-7).
constexpr std::uint16_t gain(unsigned pga) { return static_cast<std::uint16_t>(pga << kPgaShift); }

// The DR field for code `rate` (0-7), bits 5-7: the conversions per second.
constexpr int kDataRateShift = 5;
constexpr std::uint16_t dataRate(unsigned rate) {
  return static_cast<std::uint16_t>(rate << kDataRateShift);
}

// The conversion register holds a 12-bit code left-justified in 16 bits.
constexpr int kResultShift = 4;

// The code of a conversion at the full scale (the reference voltage): a
// code reads as code / kFullScaleCode of it.
constexpr int kFullScaleCode = 2048;

// A conversion is ready this long after the write that starts it.
constexpr std::chrono::milliseconds kConversionTime{1};

// A write that sets register `reg` to `word`: the pointer, then the word
// MSB first.
constexpr std::array<std::uint8_t, 3> registerWrite(std::uint8_t reg, std::uint16_t word) {
  return {reg, static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

// A write that points the next reads at register `reg`: the pointer and a 0.
constexpr std::array<std::uint8_t, 2> registerSelect(std::uint8_t reg) { return {reg, 0x00}; }

// A register as a 2-byte read returns it, MSB first.
constexpr std::uint16_t registerValue(const std::array<std::uint8_t, 2>& bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

// The 12-bit code of a conversion register's value, read unsigned (0-4095).
constexpr std::uint16_t conversionCode(std::uint16_t value) {
  return static_cast<std::uint16_t>(value >> kResultShift);
}

}  // namespace Ads1015
