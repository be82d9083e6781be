#include "driver/sensor/VenliDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "driver/link/Pause.h"
#include "platform/Platform.h"
#include "protocol/Ads1015.h"

namespace VenliJNI {
namespace {

constexpr unsigned char kLastChannel = Ads1015::kInputs - 1;

// The input-pair codes of the differential conversions.
constexpr std::int32_t kPairs[] = {Ads1015::inputPair(0), Ads1015::inputPair(1),
                                   Ads1015::inputPair(2), Ads1015::inputPair(3)};

// Settings that c_initializeI2C restores.
constexpr std::int32_t kInitialMode = 0;
constexpr std::int32_t kInitialGain = Ads1015::gain(2);  // +-2.048 V
constexpr std::int32_t kInitialSampleRate = 128;
constexpr float kInitialMultiplier = 1.0f;

constexpr float kVoltsPerCount = 1.0f / Ads1015::kFullScaleCode;  // of the reference voltage
constexpr double kSettleSeconds = std::chrono::duration<double>(Ads1015::kConversionTime).count();

// Readings up to this value may become a channel's high calibration value.
constexpr std::int32_t kHighestCalibrationHigh = 1084;
// Must not exceed the number of rows in calibrationValues, because the bounds checks rely on it
// before indexing.
constexpr int kCalibratedChannels = 2;
constexpr std::int32_t kLowColumn = 0;
constexpr std::int32_t kHighColumn = 1;

// Relaxed order keeps each value whole but does not make several settings change together.
constexpr auto relaxed = std::memory_order_relaxed;

struct GainMultiplier {
  std::int32_t gain;
  float multiplier;
};
// Gain codes step by 512 because the gain field starts at bit 9 of the configuration word. The row
// for 1024 agrees with the initial gain and multiplier.
constexpr GainMultiplier kMultipliers[] = {
    {0, 3.0f}, {512, 2.0f}, {1024, 1.0f}, {1536, 0.5f}, {2048, 0.25f}, {2560, 0.125f},
};
constexpr float kOtherGainMultiplier = 1.0f;

// Combines the fields with a plain OR and masks none of them. The stored settings must therefore
// already be shifted into place, and a stray bit would spill into a neighbouring field.
std::int32_t configurationWord(std::int32_t inputs) {
  return Ads1015::kStartConversion | inputs | gain.load(relaxed) | mode.load(relaxed) |
         sampleRate.load(relaxed);
}

// Writes register 1 with the word, MSB first. A failed write goes unnoticed:
// the conversion register is read all the same.
void writeConfiguration(std::int32_t word) {
  // The register number leads, then the high byte: the word 0xC583 goes out as 0xC5, 0x83.
  const unsigned char bytes[] = {Ads1015::kConfigRegister, static_cast<unsigned char>((word >> 8) & 0xFF),
                                 static_cast<unsigned char>(word & 0xFF)};
  writeRegister(bytes, 3);
}

// The 12-bit result sits in the top of the 16-bit register, so 0x7FF0 becomes 0x7FF, or 2047. The
// shift is unsigned and does not extend a sign: 0xFFF0 gives 4095, not -1.
std::int32_t conversionResult() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(readRegister(Ads1015::kConversionRegister)) >>
                                   Ads1015::kResultShift);
}

bool inTable(unsigned char channel, std::int32_t column) {
  return channel < kCalibratedChannels && column >= kLowColumn && column <= kHighColumn;
}

// Changes at most one cell per reading and tries the high value first, so an empty row needs at
// least two calls to fill. From an empty row, readings of 500, 300 and 700 set high to 500, low to
// 300, then high to 700.
void calibrateChannel(unsigned char channel) {
  const std::int32_t v = getAnalogData(channel);
  auto& low = calibrationValues[channel][kLowColumn];
  auto& high = calibrationValues[channel][kHighColumn];
  const std::int32_t h = high.load(relaxed);
  const std::int32_t l = low.load(relaxed);
  // 0 stands for "not yet set".
  if (v <= kHighestCalibrationHigh && (h == 0 || h < v)) {
    high.store(v, relaxed);
  } else if (l == 0 || l > v) {
    low.store(v, relaxed);
  }
}

}  // namespace

std::atomic<std::int32_t> deviceAddress{Venli::kAddress};
std::atomic<std::int32_t> port{Venli::kPort};
std::atomic<std::int32_t> mode{0};
std::atomic<std::int32_t> gain{0};
std::atomic<std::int32_t> sampleRate{0};
std::atomic<float> multiplierVolts{0.0f};
std::atomic<float> vRef{0.0f};
std::atomic<std::int32_t> calibrationValues[2][2] = {{0, 0}, {0, 0}};

// Leaves calibrationValues alone, so calibration outlives a second initialisation; only
// resetCalibration clears the whole table.
int c_initializeI2C(float referenceVoltage) {
  vRef.store(referenceVoltage, relaxed);
  mode.store(kInitialMode, relaxed);
  gain.store(kInitialGain, relaxed);
  sampleRate.store(kInitialSampleRate, relaxed);
  multiplierVolts.store(kInitialMultiplier, relaxed);
  // The platform's status is not examined: the presence check decides.
  Platform::openI2c(port.load(relaxed));
  return c_isConnected();
}

void c_closeI2C() { Platform::closeI2c(port.load(relaxed)); }

std::int32_t c_getRawValue(unsigned char channel) { return getSingle(channel); }

// With a 5 V reference, a raw value of 1024 gives 1024 x 5 / 2048 = 2.5 V. Before c_initializeI2C
// the reference is 0, and so is each voltage.
float c_getVoltage(unsigned char channel) {
  const auto raw = static_cast<float>(getSingle(channel));
  const float voltsPerCount = vRef.load(relaxed) * kVoltsPerCount;
  return raw * voltsPerCount;
}

// Only the success of a one-byte read counts; the byte itself is dropped. The result turns
// readI2C's 0 for success into 1 for connected.
int c_isConnected() {
  unsigned char discarded = 0;
  return readI2C(1, &discarded) == 0 ? 1 : 0;
}

std::int32_t getSingle(unsigned char channel) {
  if (channel > kLastChannel) return 0;
  writeConfiguration(configurationWord(Ads1015::singleEnded(channel)));
  // Let the single conversion finish before asking for its result.
  delay(kSettleSeconds);
  return conversionResult();
}

std::int32_t getAnalogData(unsigned char channel) { return getSingle(channel); }

std::int32_t getDiff(std::int32_t code) {
  // The code goes unmasked into the configuration word, so anything but the four pair codes could
  // alter other fields.
  if (std::ranges::find(kPairs, code) == std::end(kPairs)) return 0;
  writeConfiguration(configurationWord(code));
  return conversionResult() & 0xFF;
}

void setMode(std::int32_t value) { mode.store(value, relaxed); }
void setGain(std::int32_t value) { gain.store(value, relaxed); }
void setSampleRate(std::int32_t value) { sampleRate.store(value, relaxed); }
std::int32_t getMode() { return mode.load(relaxed); }
std::int32_t getGain() { return gain.load(relaxed); }
std::int32_t getSampleRate() { return sampleRate.load(relaxed); }

// setGain does not refresh the multiplier, so this has to follow it: after setGain(512),
// getMultiplier gives 2.0 only once this has run.
void updateMultiplierToVolts() {
  const std::int32_t current = gain.load(relaxed);
  float multiplier = kOtherGainMultiplier;
  for (const auto& row : kMultipliers) {
    if (row.gain == current) multiplier = row.multiplier;
  }
  multiplierVolts.store(multiplier, relaxed);
}

float getMultiplier() { return multiplierVolts.load(relaxed); }

// Does not clamp, so a value outside the input range lands outside the output range. Mapping 300
// from [200, 600] to [0, 1] gives 100 x 1 / 400 = 0.25.
float mapf(float value, float inLow, float inHigh, float outLow, float outHigh) {
  const float a = value - inLow;
  const float b = outHigh - outLow;
  const float c = a * b;
  const float d = inHigh - inLow;
  return c / d + outLow;
}

// Zero marks a cell as unset, so the next calibrate starts each row afresh.
void resetCalibration() {
  for (auto& row : calibrationValues) {
    for (auto& cell : row) cell.store(0, relaxed);
  }
}

// Channels above 1 and columns outside 0-1 have no cell: writes to them are
// dropped and reads give 0.
void setCalibration(unsigned char channel, std::int32_t column, std::int32_t value) {
  if (!inTable(channel, column)) return;
  calibrationValues[channel][column].store(value, relaxed);
}

std::int32_t getCalibration(unsigned char channel, std::int32_t column) {
  if (!inTable(channel, column)) return 0;
  return calibrationValues[channel][column].load(relaxed);
}

void calibrate() {
  calibrateChannel(0);
  calibrateChannel(1);
}

// A channel without a calibration row reads 0.0 and makes no transfer.
float getScaledAnalogData(unsigned char channel) {
  if (channel >= kCalibratedChannels) return 0.0f;
  const auto v = static_cast<float>(getAnalogData(channel));
  const auto low = static_cast<float>(calibrationValues[channel][kLowColumn].load(relaxed));
  const auto high = static_cast<float>(calibrationValues[channel][kHighColumn].load(relaxed));
  // With low 200 and high 600, a reading of 700 maps to 1.25 and is cut to 1. If low equals high,
  // the division by zero gives an infinity, which the tests below turn into 1 for a reading above
  // them and 0 for one below.
  const float x = mapf(v, low, high, 0.0f, 1.0f);
  // NaN (reading, low and high all equal) fails both tests and passes through.
  if (x > 1.0f) return 1.0f;
  if (x < 0.0f) return 0.0f;
  return x;
}

// The write comes first because it selects the register that the following read returns. The high
// byte arrives first, so 0x12, 0x34 gives 4660.
std::int32_t readRegister(unsigned char reg) {
  // Both results go unexamined: a failed read leaves the zeros.
  writeI2C(reg, 0x00);
  unsigned char bytes[2] = {0, 0};
  readI2C(2, bytes);
  return bytes[0] * 256 + bytes[1];
}

// The first byte must be the register number, and the count includes it: 3 for a 16-bit register.
int writeRegister(const unsigned char* bytes, std::int32_t count) {
  return writeBulkI2C(bytes, count);
}

int writeI2C(std::int32_t reg, unsigned char value) {
  const unsigned char bytes[] = {static_cast<unsigned char>(reg & 0xFF), value};
  return Platform::writeI2c(port.load(relaxed), deviceAddress.load(relaxed), bytes, 2) < 0 ? 1 : 0;
}

int writeBulkI2C(const unsigned char* bytes, std::int32_t count) {
  return Platform::writeI2c(port.load(relaxed), deviceAddress.load(relaxed), bytes, count) < 0
             ? 1
             : 0;
}

// Bad arguments are refused before the platform is called and give the same 1 as a failed
// transfer, so a caller cannot tell the two apart.
int readI2C(std::int32_t count, unsigned char* buffer) {
  if (count <= 0) return 1;
  if (buffer == nullptr) return 1;
  return Platform::readI2c(port.load(relaxed), deviceAddress.load(relaxed), buffer, count) < 0
             ? 1
             : 0;
}

void delay(double seconds) { Pause::sleepSeconds(seconds); }

}  // namespace VenliJNI
