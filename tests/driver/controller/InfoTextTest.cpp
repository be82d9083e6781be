// The firmware, hardware and serial-number texts, through the shared routines
// as either controller model calls them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/controller/OrvexInfo.h"
#include "tests/driver/controller/Model.h"
#include "tests/support/Rows.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/platform/Frames.h"

namespace {

using Sleeps::pausesOnThisThread;
using TestFrames::expectSentOnThisThread;
using InfoTest = TestFrames::SimTest;

// MissingInfoTest also queues a reply for kDevice - 1, that is 43, which neither model may take as
// its own.
constexpr int kDevice = 44;
constexpr double kPause = 0.1;  // the single-channel model's; the routines take any
// kPause in nanoseconds: 0.1 s * 1000000000 = 100000000. The recorded pauses are compared with it
// exactly, so the two constants have to change together.
constexpr std::int64_t kPauseNs = 100000000;

// A model at kDevice with kPause, following the row of `model`.
const OrvexModel::Model& modelWith(Orvex::Model model) {
  // Static because the caller gets a reference, which has to outlive this call. Each model is
  // built once and then shared by the tests that run in the same process. Both use the same device
  // number, so a reply queued for kDevice reaches whichever of them asks.
  static TestModel::Owned quad(kDevice, kPause, Orvex::Model::Quad);
  static TestModel::Owned small(kDevice, kPause, Orvex::Model::Small);
  return model == Orvex::Model::Quad ? quad.model : small.model;
}

const HalSim::Bytes kZeros{};

// One request of 8 zero bytes to kDevice and one pause of kPause.
void expectOneRequest(std::uint32_t api) {
  expectSentOnThisThread({TestFrames::id(api, kDevice)}, {kZeros});
  // Compared with a list of one element, so a missing pause fails as well as a second one or one
  // of another length.
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{kPauseNs});
}

// The NamedRow base is the first thing a row's braces initialise, which is why each row begins
// with its name, before the fields declared here.
struct FirmwareCase : TestRows::NamedRow {
  HalSim::Bytes reply;
  const char* text;
};

class FirmwareTextTest : public InfoTest, public ::testing::WithParamInterface<FirmwareCase> {};

// The reply is queued before the question because getFirmwareVersion sends, pauses and reads
// within one call. The empty output checks that a successful query returns its text without
// printing anything.
TEST_P(FirmwareTextTest, WritesTheThreeBytesInDecimal) {
  TestFrames::reply(Orvex::Api::firmwareReply, kDevice, GetParam().reply);
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(OrvexInfo::getFirmwareVersion(modelWith(Orvex::Model::Quad)), GetParam().text);
  EXPECT_EQ(out.text(), "");
  expectOneRequest(Orvex::Api::firmwareQuery);
}

// Values from 128 up would turn negative if a byte were read as signed: 128 would come out as
// -128, 200 as -56 and 255 as -1.
INSTANTIATE_TEST_SUITE_P(
    Replies, FirmwareTextTest,
    ::testing::Values(
        FirmwareCase{"Typical", {1, 4, 12}, "Firmware Version: [1.4.12]"},
        // Unsigned, no leading zeros.
        FirmwareCase{"LargestAndZero", {255, 0, 9}, "Firmware Version: [255.0.9]"},
        FirmwareCase{"AllHigh", {128, 200, 255}, "Firmware Version: [128.200.255]"},
        FirmwareCase{"IgnoresBytes3To7", {1, 2, 3, 4, 5, 6, 7, 8}, "Firmware Version: [1.2.3]"}),
    TestRows::RowName());

struct HardwareCase : TestRows::NamedRow {
  HalSim::Bytes reply;
  // The model that asks, not the one that answers. The two differ in rows such as QuadBySmall,
  // where the reply's byte 0 decides the name.
  Orvex::Model model;
  const char* text;
};

class HardwareTextTest : public InfoTest, public ::testing::WithParamInterface<HardwareCase> {};

TEST_P(HardwareTextTest, NamesTheModelByByte0) {
  TestFrames::reply(Orvex::Api::hardwareReply, kDevice, GetParam().reply);
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(OrvexInfo::getHardwareVersion(modelWith(GetParam().model)),
            GetParam().text);
  EXPECT_EQ(out.text(), "");
  expectOneRequest(Orvex::Api::hardwareQuery);
}

constexpr auto kQuad = Orvex::Model::Quad;
constexpr auto kSmall = Orvex::Model::Small;

// Byte 0 names the model, 1 for Quad and 2 for Small, and byte 1 is the version, whichever model
// asks. For another byte 0 the asking model decides: {7, 1} gives "No Hardware Found!" to a Quad,
// while a Small reports itself with version 1. {255, 255} asked by a Small checks that the version
// is unsigned too.
INSTANTIATE_TEST_SUITE_P(
    Replies, HardwareTextTest,
    ::testing::Values(
        HardwareCase{"QuadByQuad", {1, 3}, kQuad, "Hardware: Orvex Quad, Version: 3"},
        HardwareCase{"QuadBySmall", {1, 3}, kSmall, "Hardware: Orvex Quad, Version: 3"},
        HardwareCase{"SmallByQuad", {2, 5}, kQuad, "Hardware: Orvex Small, Version: 5"},
        HardwareCase{"SmallBySmall", {2, 5}, kSmall, "Hardware: Orvex Small, Version: 5"},
        HardwareCase{"UnknownByQuad", {7, 1}, kQuad, "No Hardware Found!"},
        HardwareCase{"UnknownBySmall", {7, 1}, kSmall, "Hardware: Orvex Small, Version: 1"},
        HardwareCase{"ZeroByQuad", {0, 9}, kQuad, "No Hardware Found!"},
        HardwareCase{"ZeroBySmall", {0, 9}, kSmall, "Hardware: Orvex Small, Version: 9"},
        HardwareCase{"HighByQuad", {255, 255}, kQuad, "No Hardware Found!"},
        HardwareCase{"HighBySmall", {255, 255}, kSmall, "Hardware: Orvex Small, Version: 255"},
        HardwareCase{"QuadHighVersion", {1, 200, 9, 9, 9, 9, 9, 9}, kSmall,
                     "Hardware: Orvex Quad, Version: 200"}),
    TestRows::RowName());

struct MissingCase : TestRows::NamedRow {
  // Selects the routine in ask(), and the test derives the reply's identifier from it.
  std::uint32_t requestApi;
  Orvex::Model model;  // for the hardware text only
  // What goes to standard output, newline included; `text` is what the routine returns.
  const char* line;
  const char* text;
};

class MissingInfoTest : public InfoTest, public ::testing::WithParamInterface<MissingCase> {};

// Every request other than firmwareQuery ends up at the hardware text, so a row for a third kind
// of query needs a branch of its own here.
std::string ask(const MissingCase& row) {
  if (row.requestApi == Orvex::Api::firmwareQuery) {
    return OrvexInfo::getFirmwareVersion(modelWith(Orvex::Model::Quad));
  }
  return OrvexInfo::getHardwareVersion(modelWith(row.model));
}

// The stray reply's API is taken to be the request's plus one. Its bytes are not zero, so reading
// it by mistake would show: {1, 1, 1} would give "Firmware Version: [1.1.1]", or "Hardware: Orvex
// Quad, Version: 1" for the hardware text.
TEST_P(MissingInfoTest, PrintsTheErrorLineAndBuildsTheTextFromZeros) {
  // A reply for another device number is not this controller's.
  TestFrames::reply(GetParam().requestApi + 1, kDevice - 1, {1, 1, 1});
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(ask(GetParam()), GetParam().text);
  EXPECT_EQ(out.text(), GetParam().line);
  expectOneRequest(GetParam().requestApi);
}

// The hardware texts follow from the rule for an unknown byte 0: zeros name no model, so a Quad
// finds no hardware and a Small reports itself, with version 0.
INSTANTIATE_TEST_SUITE_P(
    NoReply, MissingInfoTest,
    ::testing::Values(MissingCase{"Firmware", Orvex::Api::firmwareQuery, kQuad,
                                  "Firmware version could not be obtained\n",
                                  "Firmware Version: [0.0.0]"},
                      MissingCase{"HardwareByQuad", Orvex::Api::hardwareQuery, kQuad,
                                  "Hardware version could not be obtained\n",
                                  "No Hardware Found!"},
                      MissingCase{"HardwareBySmall", Orvex::Api::hardwareQuery, kSmall,
                                  "Hardware version could not be obtained\n",
                                  "Hardware: Orvex Small, Version: 0"}),
    TestRows::RowName());

// Serial replies 7, 8 and 9 as bytes, or absent.
struct SerialCase : TestRows::NamedRow {
  // Pairs of reply API and bytes, queued in the order listed. A reply that is to be missing is
  // left out of the list.
  std::vector<std::pair<std::uint32_t, HalSim::Bytes>> replies;
  const char* text;
};

class SerialTextTest : public InfoTest, public ::testing::WithParamInterface<SerialCase> {};

// Unlike the firmware and hardware queries, a missing reply prints no error line here: the output
// has to stay empty even in the row where nothing answers.
TEST_P(SerialTextTest, JoinsThreeHexWordsAndPrintsNothing) {
  for (const auto& [api, bytes] : GetParam().replies) TestFrames::reply(api, kDevice, bytes);
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(OrvexInfo::getSerialNumber(modelWith(Orvex::Model::Quad)), GetParam().text);
  EXPECT_EQ(out.text(), "");
  // One request and one pause for the three replies.
  expectOneRequest(Orvex::Api::serialQuery);
}

constexpr std::uint32_t kFirst = Orvex::Api::serialReply1;
constexpr std::uint32_t kSecond = Orvex::Api::serialReply2;
constexpr std::uint32_t kThird = Orvex::Api::serialReply3;
// The lowest byte comes first: 120, 86, 52, 18 are 0x78, 0x56, 0x34, 0x12, which read from the
// last to the first give 12345678.
const HalSim::Bytes kWord1{120, 86, 52, 18};     // 0x12345678
const HalSim::Bytes kWord2{239, 205, 171, 137};  // 0x89ABCDEF
const HalSim::Bytes kWord3{1, 0, 0, 0};          // 0x00000001

// A missing reply leaves its own word at 00000000 and does not shift the others, as SecondMissing
// and OnlySecond show. In AllBitsSet, {0, 0, 0, 128} sets only the top bit and must give 80000000,
// and {15, 0, 0, 0} must be padded to 0000000F.
INSTANTIATE_TEST_SUITE_P(
    Replies, SerialTextTest,
    ::testing::Values(
        SerialCase{"AllThree",
                   {{kFirst, kWord1}, {kSecond, kWord2}, {kThird, kWord3}},
                   "12345678-89ABCDEF-00000001"},
        // Queued out of order: each word still comes from its own reply.
        SerialCase{"EachWordFromItsReply",
                   {{kThird, kWord1}, {kFirst, kWord3}, {kSecond, kWord2}},
                   "00000001-89ABCDEF-12345678"},
        SerialCase{"NoneAnswered", {}, "00000000-00000000-00000000"},
        SerialCase{"SecondMissing", {{kFirst, kWord1}, {kThird, kWord3}},
                   "12345678-00000000-00000001"},
        SerialCase{"OnlySecond", {{kSecond, kWord2}}, "00000000-89ABCDEF-00000000"},
        // Written by its bits: no sign, always 8 digits.
        SerialCase{"AllBitsSet",
                   {{kFirst, {255, 255, 255, 255}},
                    {kSecond, {0, 0, 0, 128}},
                    {kThird, {15, 0, 0, 0}}},
                   "FFFFFFFF-80000000-0000000F"},
        SerialCase{"IgnoresBytes4To7",
                   {{kFirst, {120, 86, 52, 18, 255, 255, 255, 255}},
                    {kSecond, {0, 0, 0, 0, 1, 2, 3, 4}},
                    {kThird, {1, 0, 0, 0, 9, 9, 9, 9}}},
                   "12345678-00000000-00000001"}),
    TestRows::RowName());

// The three receives come right after the single pause, in the order 7, 8, 9:
// failing the first receive (or the first two) blanks exactly those words.
TEST_F(InfoTest, SerialRepliesAreReadInOrderSevenEightNine) {
  Sleeps::Instant instant;
  for (int failing = 1; failing <= 2; ++failing) {
    SCOPED_TRACE(::testing::Message() << failing << " failing receives");
    // Each round queues its own three replies after a reset, so the second does not build on what
    // the first left unread.
    HalSim::reset();
    TestFrames::reply(kFirst, kDevice, kWord1);
    TestFrames::reply(kSecond, kDevice, kWord2);
    TestFrames::reply(kThird, kDevice, kWord3);
    // Each pass arms one more throw, so with `failing` at 2 the next two receives on this thread
    // throw.
    for (int i = 0; i < failing; ++i) HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReceiveMessage);
    // All three replies are queued, so a word of zeros can only come from a receive that threw.
    // Were reply 9 read first, one failure would blank the last word instead of the first.
    EXPECT_EQ(OrvexInfo::getSerialNumber(modelWith(Orvex::Model::Quad)),
              failing == 1 ? "00000000-89ABCDEF-00000001" : "00000000-00000000-00000001");
  }
}

}  // namespace
