// The payloads of the messages: the frames built, and how replies read.
#include "protocol/Messages.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Orvex::Frame;

constexpr double kTwoTo32 = 4294967296.0;
constexpr std::uint32_t kSaturated = 0xFFFFFFFFu;

// |scaled| truncated toward zero, saturating at both ends of the 32-bit range.
TEST(SpeedMagnitude, TruncatesAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double scaled;
    std::uint32_t magnitude;
  } rows[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.999999, 0},
      {-0.999999, 0},
      {28.999999999999996, 28},
      {100.0, 100},
      {-100.0, 100},
      {255.9, 255},
      {256.0, 256},
      {kTwoTo32 - 1.0, kSaturated},  // the largest value in range
      {kTwoTo32 - 0.5, kSaturated},
      {-(kTwoTo32 - 0.5), kSaturated},
      {kTwoTo32, kSaturated},
      {-kTwoTo32, kSaturated},
      {1e12, kSaturated},
      {std::numeric_limits<double>::max(), kSaturated},
      {std::numeric_limits<double>::lowest(), kSaturated},
      {inf, kSaturated},
      {-inf, kSaturated},
      {nan, 0},
      {-nan, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Orvex::speedMagnitude(row.scaled), row.magnitude) << "scaled " << row.scaled;
  }
}

// Byte 0: the motor index as its bit pattern. Byte 1: |speed x 100|
// truncated, saturated to 32 bits, low 8 bits sent. Byte 2: speed x 100 >= 0.
// Byte 3: speed x 100 <= 0. The rest 0.
TEST(SpeedFrame, ScalesByAHundredAndSendsTheLowByte) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    signed char motor;
    double speed;
    Frame frame;
  } rows[] = {
      {1, 0.5, {1, 50, 1, 0, 0, 0, 0, 0}},
      {0, -1.0, {0, 100, 0, 1, 0, 0, 0, 0}},
      {2, 1.0, {2, 100, 1, 0, 0, 0, 0, 0}},
      {3, 0.0, {3, 0, 1, 1, 0, 0, 0, 0}},
      {3, -0.0, {3, 0, 1, 1, 0, 0, 0, 0}},
      // 0.29 x 100 is 28.999999999999996: truncated, not rounded.
      {0, 0.29, {0, 28, 1, 0, 0, 0, 0, 0}},
      {0, 2.55, {0, 254, 1, 0, 0, 0, 0, 0}},
      {0, -0.25, {0, 25, 0, 1, 0, 0, 0, 0}},
      {0, 0.004, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0, 0.00001, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0, 5e-324, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0, -0.00001, {0, 0, 0, 1, 0, 0, 0, 0}},
      {1, kNaN, {1, 0, 0, 0, 0, 0, 0, 0}},
      {1, -kNaN, {1, 0, 0, 0, 0, 0, 0, 0}},
      {0, kInf, {0, 255, 1, 0, 0, 0, 0, 0}},
      {0, -kInf, {0, 255, 0, 1, 0, 0, 0, 0}},
      // 300 keeps its low 8 bits; -256 wraps to 0 but keeps its direction.
      {0, 3.0, {0, 44, 1, 0, 0, 0, 0, 0}},
      {0, -3.0, {0, 44, 0, 1, 0, 0, 0, 0}},
      {0, -2.56, {0, 0, 0, 1, 0, 0, 0, 0}},
      // Beyond 2^32 the magnitude saturates at 4294967295, low byte 255.
      {0, 1e10, {0, 255, 1, 0, 0, 0, 0, 0}},
      {0, -1e10, {0, 255, 0, 1, 0, 0, 0, 0}},
      {0, std::numeric_limits<double>::max(), {0, 255, 1, 0, 0, 0, 0, 0}},
      {0, std::numeric_limits<double>::lowest(), {0, 255, 0, 1, 0, 0, 0, 0}},
      {0, -5e-324, {0, 0, 0, 1, 0, 0, 0, 0}},
      {0, 2.56, {0, 0, 1, 0, 0, 0, 0, 0}},
      // x 100 is 4294967295, the largest in range; then 2^32 + 1 either way.
      {0, 42949672.95, {0, 255, 1, 0, 0, 0, 0, 0}},
      {0, 42949672.97, {0, 255, 1, 0, 0, 0, 0, 0}},
      {0, -42949672.97, {0, 255, 0, 1, 0, 0, 0, 0}},
      // x 100 gives exactly 2^32: saturates rather than wrapping to 0.
      {0, 42949672.96, {0, 255, 1, 0, 0, 0, 0, 0}},
      // x 100 gives 4294967254.9999995: in range, truncated to ...254 (low byte 214).
      {0, 42949672.55, {0, 214, 1, 0, 0, 0, 0, 0}},
      // The index is a signed byte sent as its bit pattern, never checked.
      {-1, 0.5, {0xFF, 50, 1, 0, 0, 0, 0, 0}},
      {-128, 0.5, {0x80, 50, 1, 0, 0, 0, 0, 0}},
      {127, 0.5, {0x7F, 50, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Orvex::speedFrame(row.motor, row.speed), row.frame)
        << "motor " << int{row.motor} << ", speed " << row.speed;
  }
}

TEST(MotorFrame, CarriesTheIndexAsItsBitPattern) {
  EXPECT_EQ(Orvex::motorFrame(2), (Frame{2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Orvex::motorFrame(-1), (Frame{0xFF, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Orvex::motorFrame(-128), (Frame{0x80, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Orvex::motorFrame(127), (Frame{0x7F, 0, 0, 0, 0, 0, 0, 0}));
}

// Frequency bits 0-7 in byte 1 and 8-15 in byte 2; higher bits are not sent.
TEST(ConfigurationFrame, CarriesTheFrequencyLittleEndian) {
  const struct {
    signed char motor;
    std::int32_t frequency;
    Frame frame;
  } rows[] = {
      {0, 20000, {0, 0x20, 0x4E, 0, 0, 0, 0, 0}},
      {3, 0, {3, 0, 0, 0, 0, 0, 0, 0}},
      {-1, 255, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
      {1, 256, {1, 0, 1, 0, 0, 0, 0, 0}},
      {2, 0x12345678, {2, 0x78, 0x56, 0, 0, 0, 0, 0}},
      {0, -1, {0, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
      {0, 65535, {0, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
      {0, 65536, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0, 70000, {0, 112, 17, 0, 0, 0, 0, 0}},
      {1, -32768, {1, 0, 0x80, 0, 0, 0, 0, 0}},
      {127, std::numeric_limits<std::int32_t>::min(), {127, 0, 0, 0, 0, 0, 0, 0}},
      {0, std::numeric_limits<std::int32_t>::max(), {0, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Orvex::configurationFrame(row.motor, row.frequency), row.frame)
        << "frequency " << row.frequency;
  }
}

// Each reply reads only its named bytes; the rest (0xEE here) never matter.
TEST(Replies, ReadTheirNamedBytes) {
  const Frame words{0x78, 0x56, 0x34, 0x12, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(Orvex::speedRpm(words), 0x5678);
  EXPECT_EQ(Orvex::serialWord(words), 0x12345678u);
  EXPECT_EQ(Orvex::encoderCount(words), 0x12345678);
  EXPECT_EQ(Orvex::deviceNumber(words), 0x78);
  EXPECT_EQ(Orvex::frequency(words), 0x78);

  const Frame hundredths{37, 50, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(Orvex::quadCurrent(hundredths), 37 + 50 / 100.0);
  EXPECT_EQ(Orvex::temperature(hundredths), 37.5);
  EXPECT_EQ(Orvex::smallCurrent(hundredths), 87.0);  // both bytes whole amps

  const Frame version{2, 5, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  const Orvex::Firmware firmware = Orvex::firmware(version);
  EXPECT_EQ((std::array{firmware.major, firmware.minor, firmware.patch}),
            (std::array<std::uint8_t, 3>{2, 5, 9}));
  const Orvex::Hardware hardware = Orvex::hardware(version);
  EXPECT_EQ(hardware.model, Orvex::kSmallModelCode);
  EXPECT_EQ(hardware.version, 5);
}

// Hundredths are divided by a hundred: 35 / 100 and 35 x 0.01 differ in
// double precision, and the reply must read as the former.
TEST(Replies, HundredthsAreDividedByAHundred) {
  ASSERT_NE(35 / 100.0, 35 * 0.01);
  EXPECT_EQ(Orvex::quadCurrent(Frame{0, 35}), 35 / 100.0);
  EXPECT_EQ(Orvex::temperature(Frame{3, 47}), 3 + 47 / 100.0);
}

TEST(Replies, HighBitsReadUnsignedOrAsTwosComplement) {
  const Frame allSet{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Orvex::speedRpm(allSet), 65535);  // never negative
  EXPECT_EQ(Orvex::serialWord(allSet), 0xFFFFFFFFu);
  EXPECT_EQ(Orvex::encoderCount(allSet), -1);
  EXPECT_EQ(Orvex::encoderCount(Frame{0, 0, 0, 0x80}), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Orvex::speedRpm(Frame{0, 0x80}), 0x8000);
  EXPECT_EQ(Orvex::quadCurrent(allSet), 255 + 255 / 100.0);
  EXPECT_EQ(Orvex::smallCurrent(allSet), 510.0);
}

}  // namespace
