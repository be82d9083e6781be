/*
 * Emulates the converter's registers: write() stores what the bus sends, and read() hands back the
 * register last pointed at. Both call convert(), which takes the input pair and full scale from
 * the configuration register and turns the input volts into a result code. The pointer set by one
 * write persists, so a read depends on the write before it.
 */
#include "simulation/devices/ConverterModel.h"

#include <algorithm>
#include <cmath>

#include "protocol/Ads1015.h"

namespace OrvexSim::detail {
namespace {

using ::Ads1015::kFieldMask;
using ::Ads1015::kMuxShift;
using ::Ads1015::kPgaShift;
using ::Ads1015::kPointerMask;
using ::Ads1015::kResultShift;
using ::Ads1015::kSingleShot;
using ::Ads1015::kStartConversion;
constexpr std::uint8_t kConversion = ::Ads1015::kConversionRegister;
constexpr std::uint8_t kConfig = ::Ads1015::kConfigRegister;

constexpr double kFullScale[] = {6.144, 4.096, 2.048, 1.024, 0.512, 0.256, 0.256, 0.256};
constexpr double kCodesPerFullScale = 2048.0;
constexpr long kLowestCode = -2048;
constexpr long kHighestCode = 2047;

struct Pair {
  int positive;
  int negative;  // -1: ground
};
constexpr Pair kMux[] = {{0, 1}, {0, 3}, {1, 3}, {2, 3}, {0, -1}, {1, -1}, {2, -1}, {3, -1}};

double pairVolts(const Converter& converter, const Pair& pair) {
  const auto at = [&](int input) {
    return input < 0 ? 0.0 : converter.inputs.at(static_cast<std::size_t>(input));
  };
  return at(pair.positive) - at(pair.negative);
}

// With the power-up configuration 0x8583, MUX is 0 (AIN0-AIN1) and PGA is 2 (2.048 V), so a 1 V
// difference gives code 1000, returned as 0x3E80.
std::uint16_t convert(const Converter& converter) {
  const std::uint16_t config = converter.registers[kConfig];
  const double volts = pairVolts(converter, kMux[(config >> kMuxShift) & kFieldMask]);
  const double scaled = volts / kFullScale[(config >> kPgaShift) & kFieldMask] * kCodesPerFullScale;
  // Clip before converting, so that no value (infinities included) overflows; NaN reads 0.
  const double clipped = std::isnan(scaled) ? 0.0
                                            : std::clamp(scaled, static_cast<double>(kLowestCode),
                                                         static_cast<double>(kHighestCode));
  const long code = std::lround(clipped);
  // Going through unsigned keeps the two's complement bits of a negative code: -1 becomes 0xFFF0.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(code) << kResultShift);
}

bool continuous(const Converter& converter) {
  return (converter.registers[kConfig] & kSingleShot) == 0;
}

}  // namespace

void powerUp(Converter& converter) {
  converter.pointer = 0;
  converter.registers = kPowerUpRegisters;
}

void write(Converter& converter, const std::uint8_t* bytes, std::size_t count) {
  if (count < 1) return;
  converter.pointer = bytes[0] & kPointerMask;
  // A write too short to carry a whole register still moves the pointer, which is how a read is
  // aimed.
  if (count < 3 || converter.pointer == kConversion) return;
  converter.registers[converter.pointer] = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
  // The start bit is in the MSB, hence the shift by 8. The configuration is stored first because
  // convert() reads it from the register.
  if (converter.pointer == kConfig && (bytes[1] & (kStartConversion >> 8)) != 0) {
    converter.registers[kConversion] = convert(converter);
  }
}

void read(Converter& converter, std::uint8_t* buffer, std::size_t count) {
  if (converter.pointer == kConversion && continuous(converter)) {
    converter.registers[kConversion] = convert(converter);
  }
  // A copy, so the bit set below is reported without changing the stored configuration.
  std::uint16_t value = converter.registers[converter.pointer];
  // Conversions finish at once, so the device never reports one in progress.
  if (converter.pointer == kConfig) value |= kStartConversion;
  for (std::size_t i = 0; i < count; ++i) {
    buffer[i] = static_cast<std::uint8_t>(i % 2 == 0 ? value >> 8 : value & 0xFF);
  }
}

}  // namespace OrvexSim::detail
