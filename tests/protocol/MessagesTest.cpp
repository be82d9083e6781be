// The payloads of the messages: the frames built and how replies read, each
// held to its signals in protocol/orvex.dbc through a bit-by-bit reference
// (SignalBits.h); and a few of each written out as the bytes on the wire,
// which the controllers fix, so that a signal moved in the file fails here.
#include "protocol/Messages.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "tests/protocol/SignalBits.h"

namespace {

namespace Dbc = Orvex::Dbc;
using Orvex::Frame;
using SignalBits::frameWith;

// What `signal` holds of `value`: its low bits, as many as the signal has.
std::int64_t fitted(std::int64_t value, const Dbc::Signal& signal) {
  return SignalBits::read(frameWith({{signal, value}}), signal);
}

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

// MotorIndex: the motor as its bit pattern. SpeedMagnitude: |speed x 100|
// truncated, saturated to 32 bits, its low bits sent. SpeedNotNegative:
// speed x 100 >= 0. SpeedNotPositive: speed x 100 <= 0. Nothing else.
TEST(SpeedFrame, ScalesByAHundredAndSendsTheLowBits) {
  namespace Message = Dbc::SetMotorSpeed;
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    signed char motor;
    double speed;
    std::int64_t magnitude;  // |speed x 100|, before the signal keeps its low bits
    int notNegative, notPositive;
  } rows[] = {
      {1, 0.5, 50, 1, 0},
      {0, -1.0, 100, 0, 1},
      {2, 1.0, 100, 1, 0},
      {3, 0.0, 0, 1, 1},
      {3, -0.0, 0, 1, 1},
      // 0.29 x 100 is 28.999999999999996: truncated, not rounded.
      {0, 0.29, 28, 1, 0},
      {0, 2.55, 254, 1, 0},
      {0, -0.25, 25, 0, 1},
      {0, 0.004, 0, 1, 0},
      {0, 0.00001, 0, 1, 0},
      {0, 5e-324, 0, 1, 0},
      {0, -0.00001, 0, 0, 1},
      {1, kNaN, 0, 0, 0},
      {1, -kNaN, 0, 0, 0},
      {0, kInf, kSaturated, 1, 0},
      {0, -kInf, kSaturated, 0, 1},
      // 300 and 256 keep their low bits; -256 keeps its direction.
      {0, 3.0, 300, 1, 0},
      {0, -3.0, 300, 0, 1},
      {0, -2.56, 256, 0, 1},
      {0, 2.56, 256, 1, 0},
      // Beyond 2^32 the magnitude saturates at 4294967295.
      {0, 1e10, kSaturated, 1, 0},
      {0, -1e10, kSaturated, 0, 1},
      {0, std::numeric_limits<double>::max(), kSaturated, 1, 0},
      {0, std::numeric_limits<double>::lowest(), kSaturated, 0, 1},
      {0, -5e-324, 0, 0, 1},
      // x 100 is 4294967295, the largest in range; then 2^32 + 1 either way.
      {0, 42949672.95, kSaturated, 1, 0},
      {0, 42949672.97, kSaturated, 1, 0},
      {0, -42949672.97, kSaturated, 0, 1},
      // x 100 gives exactly 2^32: saturates rather than wrapping to 0.
      {0, 42949672.96, kSaturated, 1, 0},
      // x 100 gives 4294967254.9999995: in range, truncated.
      {0, 42949672.55, 4294967254, 1, 0},
      // The index is a signed byte sent as its bit pattern, never checked.
      {-1, 0.5, 50, 1, 0},
      {-128, 0.5, 50, 1, 0},
      {127, 0.5, 50, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "motor " << int{row.motor} << ", speed " << row.speed);
    const Frame frame = Orvex::speedFrame(row.motor, row.speed);
    EXPECT_EQ(SignalBits::read(frame, Message::MotorIndex), row.motor);
    EXPECT_EQ(SignalBits::read(frame, Message::SpeedMagnitude),
              fitted(row.magnitude, Message::SpeedMagnitude));
    EXPECT_EQ(SignalBits::read(frame, Message::SpeedNotNegative), row.notNegative);
    EXPECT_EQ(SignalBits::read(frame, Message::SpeedNotPositive), row.notPositive);
    EXPECT_TRUE(SignalBits::restIsZero(frame, Message::kMessage));
  }
}

// The one frame of the four requests and commands that carry a motor alone.
TEST(MotorFrame, CarriesTheIndexAsItsBitPattern) {
  for (const Dbc::Message& message : {Dbc::DisableMotor::kMessage, Dbc::CurrentQuery::kMessage,
                                      Dbc::SpeedQuery::kMessage, Dbc::ResetEncoder::kMessage}) {
    ASSERT_EQ(message.signals.size(), 1u) << message.name;
    for (const int motor : {0, 2, -1, -128, 127}) {
      const Frame frame = Orvex::motorFrame(static_cast<signed char>(motor));
      EXPECT_EQ(SignalBits::read(frame, message.signals[0]), motor) << message.name;
      EXPECT_TRUE(SignalBits::restIsZero(frame, message)) << message.name;
    }
  }
}

// The frequency's low bits, as many as its signal has; higher bits are not sent.
TEST(ConfigurationFrame, CarriesTheFrequencysLowBits) {
  namespace Message = Dbc::ConfigureFrequency;
  const struct {
    signed char motor;
    std::int32_t frequency;
  } rows[] = {
      {0, 20000}, {3, 0},     {-1, 255},    {1, 256},
      {2, 0x12345678},        {0, -1},      {0, 65535},
      {0, 65536}, {0, 70000}, {1, -32768},
      {127, std::numeric_limits<std::int32_t>::min()},
      {0, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "motor " << int{row.motor} << ", frequency " << row.frequency);
    const Frame frame = Orvex::configurationFrame(row.motor, row.frequency);
    EXPECT_EQ(SignalBits::read(frame, Message::MotorIndex), row.motor);
    EXPECT_EQ(SignalBits::read(frame, Message::Frequency), fitted(row.frequency, Message::Frequency));
    EXPECT_TRUE(SignalBits::restIsZero(frame, Message::kMessage));
  }
}

// Each reply reads only its signals; every other bit is set and must not matter.
TEST(Replies, ReadTheirSignals) {
  EXPECT_EQ(Orvex::speedRpm(frameWith({{Dbc::SpeedReply::Speed, 0x5678}})), 0x5678);
  EXPECT_EQ(Orvex::deviceNumber(frameWith({{Dbc::DeviceNumberReply::DeviceNumber, 0x38}})), 0x38);
  EXPECT_EQ(Orvex::frequency(frameWith({{Dbc::FrequencyReply::FrequencyLowByte, 0x78}})), 0x78);
  for (const Dbc::Signal& word : {Dbc::SerialReply1::SerialWord1, Dbc::SerialReply2::SerialWord2,
                                  Dbc::SerialReply3::SerialWord3}) {
    EXPECT_EQ(Orvex::serialWord(frameWith({{word, 0x12345678}})), 0x12345678u) << word.name;
  }

  namespace Current = Dbc::CurrentReply;
  const Frame current = frameWith({{Current::CurrentWhole, 37}, {Current::CurrentFraction, 50}});
  EXPECT_EQ(Orvex::quadCurrent(current), 37 + 50 / 100.0);
  EXPECT_EQ(Orvex::smallCurrent(current), 87.0);  // both whole amps
  namespace Temperature = Dbc::TemperatureReply;
  EXPECT_EQ(Orvex::temperature(frameWith({{Temperature::TemperatureWhole, 37},
                                          {Temperature::TemperatureFraction, 50}})),
            37.5);

  namespace FirmwareReply = Dbc::FirmwareReply;
  const Orvex::Firmware firmware = Orvex::firmware(frameWith({{FirmwareReply::FirmwareMajor, 2},
                                                              {FirmwareReply::FirmwareMinor, 5},
                                                              {FirmwareReply::FirmwarePatch, 9}}));
  EXPECT_EQ((std::array{firmware.major, firmware.minor, firmware.patch}),
            (std::array<std::uint8_t, 3>{2, 5, 9}));
  namespace HardwareReply = Dbc::HardwareReply;
  const Orvex::Hardware hardware = Orvex::hardware(frameWith(
      {{HardwareReply::ModelCode, HardwareReply::ModelCodeValues::OrvexSmall},
       {HardwareReply::HardwareVersion, 5}}));
  EXPECT_EQ(hardware.model, Orvex::kSmallModelCode);
  EXPECT_EQ(hardware.version, 5);
}

// The bytes the builders send: byte 0 the motor as its bit pattern; a
// speed's |x 100| low byte in byte 1, "not negative" in byte 2 and "not
// positive" in byte 3; a frequency's low 16 bits little-endian in bytes 1-2.
TEST(WireBytes, BuildersSendThese) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    Frame built;
    Frame bytes;
  } rows[] = {
      {"speed 1, 0.5", Orvex::speedFrame(1, 0.5), {1, 50, 1, 0, 0, 0, 0, 0}},
      {"speed 0, -1", Orvex::speedFrame(0, -1.0), {0, 100, 0, 1, 0, 0, 0, 0}},
      {"speed 3, 0", Orvex::speedFrame(3, 0.0), {3, 0, 1, 1, 0, 0, 0, 0}},
      {"speed 1, NaN", Orvex::speedFrame(1, kNaN), {1, 0, 0, 0, 0, 0, 0, 0}},
      {"speed 0, 3", Orvex::speedFrame(0, 3.0), {0, 44, 1, 0, 0, 0, 0, 0}},
      {"speed 0, -2.56", Orvex::speedFrame(0, -2.56), {0, 0, 0, 1, 0, 0, 0, 0}},
      {"speed 0, -infinity", Orvex::speedFrame(0, -kInf), {0, 255, 0, 1, 0, 0, 0, 0}},
      {"speed 0, 42949672.55", Orvex::speedFrame(0, 42949672.55), {0, 214, 1, 0, 0, 0, 0, 0}},
      {"speed -128, 0.5", Orvex::speedFrame(-128, 0.5), {0x80, 50, 1, 0, 0, 0, 0, 0}},
      {"motor 2", Orvex::motorFrame(2), {2, 0, 0, 0, 0, 0, 0, 0}},
      {"motor -1", Orvex::motorFrame(-1), {0xFF, 0, 0, 0, 0, 0, 0, 0}},
      {"configure 0, 20000", Orvex::configurationFrame(0, 20000), {0, 0x20, 0x4E, 0, 0, 0, 0, 0}},
      {"configure 2, 0x12345678", Orvex::configurationFrame(2, 0x12345678),
       {2, 0x78, 0x56, 0, 0, 0, 0, 0}},
      {"configure 1, -32768", Orvex::configurationFrame(1, -32768), {1, 0, 0x80, 0, 0, 0, 0, 0}},
      {"configure -1, 65536", Orvex::configurationFrame(-1, 65536), {0xFF, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& row : rows) EXPECT_EQ(row.built, row.bytes) << row.what;
}

// The bytes each reply reads, little-endian from byte 0; the rest (0xEE
// here) never matter.
TEST(WireBytes, RepliesReadThese) {
  const Frame words{0x78, 0x56, 0x34, 0x12, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(Orvex::speedRpm(words), 0x5678);
  EXPECT_EQ(Orvex::serialWord(words), 0x12345678u);
  EXPECT_EQ(Orvex::encoderCount(words), 0x12345678);
  EXPECT_EQ(Orvex::deviceNumber(words), 0x78);
  EXPECT_EQ(Orvex::frequency(words), 0x78);

  const Frame hundredths{37, 50, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(Orvex::quadCurrent(hundredths), 37 + 50 / 100.0);
  EXPECT_EQ(Orvex::temperature(hundredths), 37.5);
  EXPECT_EQ(Orvex::smallCurrent(hundredths), 87.0);

  const Frame version{2, 5, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  const Orvex::Firmware firmware = Orvex::firmware(version);
  EXPECT_EQ((std::array{firmware.major, firmware.minor, firmware.patch}),
            (std::array<std::uint8_t, 3>{2, 5, 9}));
  const Orvex::Hardware hardware = Orvex::hardware(version);
  EXPECT_EQ(hardware.model, 2);
  EXPECT_EQ(hardware.version, 5);
  EXPECT_EQ(Orvex::kQuadModelCode, 1);
  EXPECT_EQ(Orvex::kSmallModelCode, 2);

  EXPECT_EQ(Orvex::encoderCount(Frame{0xFF, 0xFF, 0xFF, 0xFF}), -1);
  EXPECT_EQ(Orvex::encoderCount(Frame{0, 0, 0, 0x80}), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Orvex::speedRpm(Frame{0, 0x80}), 0x8000);
}

// Hundredths are divided by a hundred: 35 / 100 and 35 x 0.01 differ in
// double precision, and the reply must read as the former.
TEST(Replies, HundredthsAreDividedByAHundred) {
  ASSERT_NE(35 / 100.0, 35 * 0.01);
  namespace Current = Dbc::CurrentReply;
  EXPECT_EQ(Orvex::quadCurrent(frameWith({{Current::CurrentWhole, 0}, {Current::CurrentFraction, 35}})),
            35 / 100.0);
  namespace Temperature = Dbc::TemperatureReply;
  EXPECT_EQ(Orvex::temperature(frameWith({{Temperature::TemperatureWhole, 3},
                                          {Temperature::TemperatureFraction, 47}})),
            3 + 47 / 100.0);
}

// The largest raw values: unsigned readings stay positive, counts are two's
// complement, in the count reply and in each channel's periodic frame.
TEST(Replies, HighBitsReadUnsignedOrAsTwosComplement) {
  EXPECT_EQ(Orvex::speedRpm(frameWith({{Dbc::SpeedReply::Speed, 65535}})), 65535);  // never negative
  EXPECT_EQ(Orvex::serialWord(frameWith({{Dbc::SerialReply1::SerialWord1, 0xFFFFFFFF}})),
            0xFFFFFFFFu);
  for (const Dbc::Signal& count :
       {Dbc::EncoderCountReply::EncoderCount, Dbc::EncoderPeriodic0::EncoderCount0,
        Dbc::EncoderPeriodic1::EncoderCount1, Dbc::EncoderPeriodic2::EncoderCount2,
        Dbc::EncoderPeriodic3::EncoderCount3}) {
    SCOPED_TRACE(count.name);
    EXPECT_EQ(Orvex::encoderCount(frameWith({{count, -1}})), -1);
    EXPECT_EQ(Orvex::encoderCount(frameWith({{count, std::numeric_limits<std::int32_t>::min()}})),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Orvex::encoderCount(frameWith({{count, 0x12345678}})), 0x12345678);
  }
  namespace Current = Dbc::CurrentReply;
  const Frame current = frameWith({{Current::CurrentWhole, 255}, {Current::CurrentFraction, 255}});
  EXPECT_EQ(Orvex::quadCurrent(current), 255 + 255 / 100.0);
  EXPECT_EQ(Orvex::smallCurrent(current), 510.0);
}

}  // namespace
