// The rows of the controller models, the heartbeat's rule and the texts'
// formats (protocol/Models.h, Heartbeat.h, Texts.h): what each model's
// readings make of a known reply, what a reply must carry, which heartbeat
// the two looks call for, and the texts robot code reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/Heartbeat.h"
#include "protocol/Models.h"
#include "protocol/Texts.h"
#include "tests/protocol/SignalBits.h"
#include "tests/support/Rows.h"

namespace {

namespace Dbc = Orvex::Dbc;
using Orvex::Model;
using Orvex::Quantity;
using SignalBits::frameWith;

struct ReadingCase : TestRows::NamedRow {
  Model model;
  Quantity quantity;
  Orvex::Frame reply;  // as the model sends it
  std::optional<double> value;  // none: the model does not answer the quantity
};

class Readings : public testing::TestWithParam<ReadingCase> {};

// Each model reads its own reply of a quantity in its unit, and answers
// only the quantities it has.
TEST_P(Readings, ReadAKnownReplyInTheirUnit) {
  const ReadingCase& c = GetParam();
  const Orvex::Reading* reading = Orvex::readingOf(Orvex::rowOf(c.model), c.quantity);
  ASSERT_EQ(reading != nullptr, c.value.has_value());
  if (reading != nullptr) {
    EXPECT_EQ(Orvex::decode(reading->decoding, c.reply), *c.value);
  }
}

namespace Current = Dbc::CurrentReply;
namespace Temperature = Dbc::TemperatureReply;

INSTANTIATE_TEST_SUITE_P(
    Rows, Readings,
    testing::Values(
        ReadingCase{{"QuadCurrentHundredths"}, Model::Quad, Quantity::Current,
                    frameWith({{Current::CurrentWhole, 37}, {Current::CurrentFraction, 5}}), 37.05},
        ReadingCase{{"SmallCurrentTwoWholeAmps"}, Model::Small, Quantity::Current,
                    frameWith({{Current::CurrentWhole, 255}, {Current::CurrentFraction, 45}}), 300.0},
        ReadingCase{{"QuadSpeed"}, Model::Quad, Quantity::Speed,
                    frameWith({{Dbc::SpeedReply::Speed, 65535}}), 65535.0},
        ReadingCase{{"QuadTemperature"}, Model::Quad, Quantity::Temperature,
                    frameWith({{Temperature::TemperatureWhole, 41}, {Temperature::TemperatureFraction, 99}}),
                    41.99},
        ReadingCase{{"QuadPeriodicTicks"}, Model::Quad, Quantity::EncoderTicks,
                    frameWith({{Dbc::EncoderPeriodic2::EncoderCount2, -123456}}), -123456.0},
        ReadingCase{{"SmallTicks"}, Model::Small, Quantity::EncoderTicks,
                    frameWith({{Dbc::EncoderCountReply::EncoderCount, 2147483647}}), 2147483647.0},
        ReadingCase{{"SmallHasNoSpeed"}, Model::Small, Quantity::Speed, {}, std::nullopt},
        ReadingCase{{"SmallHasNoTemperature"}, Model::Small, Quantity::Temperature, {}, std::nullopt}),
    TestRows::RowName{});

// A frame of the bytes a reply must carry (bytesOf) reads as the whole frame
// does, and one byte fewer does not: what the device API accepts of a short
// frame is exactly what its reading needs. Every reading of every row.
TEST(Models, EachReplyNeedsTheBytesItsReadingReads) {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    for (const Orvex::Reading& reading : row.readings) {
      SCOPED_TRACE(testing::Message() << row.name << " reading " << static_cast<int>(reading.quantity));
      const std::uint8_t bytes = Orvex::bytesOf(reading.reply);
      ASSERT_GE(bytes, 1);
      ASSERT_LE(bytes, Orvex::kFrameLength);
      Orvex::Frame full{};
      full.fill(0x7F);  // every byte counts, whatever the signal's sign
      Orvex::Frame needed{};
      for (std::size_t i = 0; i < bytes; ++i) needed[i] = full[i];
      EXPECT_EQ(Orvex::decode(reading.decoding, needed), Orvex::decode(reading.decoding, full));
      Orvex::Frame fewer = needed;
      fewer[bytes - 1u] = 0;
      EXPECT_NE(Orvex::decode(reading.decoding, fewer), Orvex::decode(reading.decoding, full));
    }
  }
}

// A request names the reading it asks for on the model that answers it, and
// nothing on another; a periodic reading is asked by no request.
TEST(Models, ARequestFindsTheReadingItAsksFor) {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    for (const Orvex::Reading& reading : row.readings) {
      SCOPED_TRACE(testing::Message() << row.name << " reading " << static_cast<int>(reading.quantity));
      const Orvex::Reading* asked = Orvex::readingAskedBy(row, reading.request);
      EXPECT_EQ(asked, reading.periodic() ? nullptr : &reading);
    }
  }
  EXPECT_EQ(Orvex::readingAskedBy(Orvex::rowOf(Model::Small), Orvex::Api::speedQuery), nullptr);
  EXPECT_EQ(Orvex::readingAskedBy(Orvex::rowOf(Model::Quad), Orvex::Api::encoderCountQuery), nullptr);
}

// The code each hardware reply carries names its own row, and no other.
TEST(Models, EachCodeNamesItsRow) {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    EXPECT_EQ(Orvex::rowWithCode(row.code), &row) << row.name;
  }
  EXPECT_EQ(Orvex::rowWithCode(0), nullptr);
  EXPECT_EQ(Orvex::rowWithCode(255), nullptr);
}

// The products' fixed error texts are checked against every row with this
// at build time: it must tell a text naming the range from one that does not.
TEST(Models, ErrorTextsMustNameEveryRowsRange) {
  const auto frequencies = &Orvex::ModelRow::frequencies;
  const auto numbers = &Orvex::ModelRow::deviceNumbers;
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    const std::string range = "[" + std::to_string(row.frequencies.lowest) + ";" +
                              std::to_string(row.frequencies.highest) + "]";
    EXPECT_TRUE(Orvex::endsWithEveryRange("out of range " + range, frequencies));
    EXPECT_FALSE(Orvex::endsWithEveryRange(range + " out of range", frequencies));
    EXPECT_FALSE(Orvex::endsWithEveryRange("[" + range.substr(2), frequencies));
  }
  EXPECT_TRUE(Orvex::endsWithEveryRange("Device ID out of range [1;63]", numbers));
  EXPECT_FALSE(Orvex::endsWithEveryRange("Device ID out of range [1;64]", numbers));
  EXPECT_FALSE(Orvex::endsWithEveryRange("Device ID out of range [0;63]", numbers));
  EXPECT_FALSE(Orvex::endsWithEveryRange("Device ID out of range [1;63]", frequencies));
}

struct LookCase : TestRows::NamedRow {
  std::vector<bool> looks;  // what each look would say, in turn
  std::optional<std::uint32_t> beat;
  std::size_t taken;  // how many looks the rule takes
};

class Heartbeat : public testing::TestWithParam<LookCase> {};

TEST_P(Heartbeat, FollowsTheRuleOfTwoLooks) {
  const LookCase& c = GetParam();
  std::size_t taken = 0;
  const auto beat = Orvex::heartbeatFor([&] { return c.looks.at(taken++); });
  EXPECT_EQ(beat, c.beat);
  EXPECT_EQ(taken, c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, Heartbeat,
    testing::Values(
        LookCase{{"DisabledIsInactiveAtOnce"}, {false, true}, Orvex::Api::heartbeatInactive, 1},
        LookCase{{"DisabledTwiceIsInactive"}, {false, false}, Orvex::Api::heartbeatInactive, 1},
        LookCase{{"EnabledTwiceIsActive"}, {true, true}, Orvex::Api::heartbeatActive, 2},
        LookCase{{"DisagreeingIsNone"}, {true, false}, std::nullopt, 2}),
    TestRows::RowName{});

std::string text(int (*format)(char*, std::size_t)) {
  char buffer[Orvex::kTextBytes];
  const int length = format(buffer, sizeof buffer);
  EXPECT_EQ(static_cast<std::size_t>(length), std::string(buffer).size());
  return buffer;
}

TEST(Texts, FirmwareAndSerialNumber) {
  EXPECT_EQ(text([](char* t, std::size_t n) { return Orvex::firmwareText(t, n, {1, 0, 0}); }),
            "Firmware Version: [1.0.0]");
  EXPECT_EQ(text([](char* t, std::size_t n) { return Orvex::firmwareText(t, n, {255, 17, 3}); }),
            "Firmware Version: [255.17.3]");
  EXPECT_EQ(text([](char* t, std::size_t n) {
              return Orvex::serialText(t, n, {0x1u, 0xABCDEF12u, 0xFFFFFFFFu});
            }),
            "00000001-ABCDEF12-FFFFFFFF");
  EXPECT_EQ(text([](char* t, std::size_t n) { return Orvex::serialText(t, n, {0u, 0u, 0u}); }),
            "00000000-00000000-00000000");
}

struct HardwareCase : TestRows::NamedRow {
  Model asking;
  std::uint8_t code;
  const char* text;
};

class HardwareText : public testing::TestWithParam<HardwareCase> {};

// A model's code names it, whoever asks; a code of no model is the
// single-channel model's own to the single-channel driver, none to the other.
TEST_P(HardwareText, NamesTheModelOfTheCode) {
  const HardwareCase& c = GetParam();
  char buffer[Orvex::kTextBytes];
  Orvex::hardwareText(buffer, sizeof buffer, c.asking, {c.code, 7});
  EXPECT_STREQ(buffer, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HardwareText,
    testing::Values(
        HardwareCase{{"QuadAsksQuad"}, Model::Quad, Orvex::kQuadModelCode, "Hardware: Orvex Quad, Version: 7"},
        HardwareCase{{"QuadAsksSmall"}, Model::Quad, Orvex::kSmallModelCode, "Hardware: Orvex Small, Version: 7"},
        HardwareCase{{"SmallAsksQuad"}, Model::Small, Orvex::kQuadModelCode, "Hardware: Orvex Quad, Version: 7"},
        HardwareCase{{"QuadAsksUnknown"}, Model::Quad, 0, "No Hardware Found!"},
        HardwareCase{{"QuadAsksCode3"}, Model::Quad, 3, "No Hardware Found!"},
        HardwareCase{{"SmallAsksUnknown"}, Model::Small, 0, "Hardware: Orvex Small, Version: 7"},
        HardwareCase{{"SmallAsksCode255"}, Model::Small, 255, "Hardware: Orvex Small, Version: 7"}),
    TestRows::RowName{});

// Cut to its buffer as snprintf cuts, with the whole text's length.
TEST(Texts, CutToTheirBufferWithTheWholeLength) {
  char buffer[9];
  EXPECT_EQ(Orvex::hardwareText(buffer, sizeof buffer, Model::Quad, {Orvex::kQuadModelCode, 255}),
            static_cast<int>(std::string("Hardware: Orvex Quad, Version: 255").size()));
  EXPECT_STREQ(buffer, "Hardware");
}

}  // namespace
