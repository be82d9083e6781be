// The three telemetry queries of the four-channel controller: current,
// controller temperature and speed in revolutions per minute.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadDriver.h"
#include "tests/driver/quad/QuadTest.h"
#include "tests/support/Stdout.h"

namespace {

using QuadTests::expectSentOnThisThread;
using QuadTests::pausesOnThisThread;
using QuadTests::QuadTest;

constexpr int kDevice = 12;
constexpr std::int32_t kHandle = 77;
constexpr std::int64_t kQueryPauseNs = 10000000;  // 0.01 s

enum class Query { Current, Temperature, Rpm };

std::uint32_t requestApi(Query query) {
  switch (query) {
    case Query::Current: return Orvex::Api::currentQuery;
    case Query::Temperature: return Orvex::Api::temperatureQuery;
    case Query::Rpm: return Orvex::Api::speedQuery;
  }
  return 0;
}

double ask(Query query, signed char motor) {
  switch (query) {
    case Query::Current: return OrvexQuadJNI::c_OrvexQuad_getCurrent(kHandle, motor);
    case Query::Temperature: return OrvexQuadJNI::c_OrvexQuad_getControllerTemp(kHandle);
    case Query::Rpm: return OrvexQuadJNI::c_OrvexQuad_getRPM(kHandle, motor);
  }
  return -1;
}

// The request: the motor in byte 0, except the temperature's, which is all zero.
HalSim::Bytes request(Query query, signed char motor) {
  if (query == Query::Temperature) return {};
  return {static_cast<std::uint8_t>(motor), 0, 0, 0, 0, 0, 0, 0};
}

// One request to the stored device number, then exactly one 10 ms pause.
void expectOneExchange(Query query, signed char motor) {
  expectSentOnThisThread({TestFrames::id(requestApi(query), kDevice)}, {request(query, motor)});
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{kQueryPauseNs});
}

struct ReplyCase : TestRows::NamedRow {
  Query query;
  signed char motor;
  std::uint8_t length;  // as the platform reports it
  HalSim::Bytes reply;
  double expected;
};

class TelemetryReplyTest : public QuadTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(TelemetryReplyTest, ComputesTheResultFromBytes0And1) {
  const ReplyCase& row = GetParam();
  useDevice(kDevice);
  HalSim::queueReply(TestFrames::id(requestApi(row.query) + 1, kDevice),
                     {0, row.length, row.reply});
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(ask(row.query, row.motor), row.expected);
  EXPECT_EQ(out.text(), "");
  expectOneExchange(row.query, row.motor);
}

// Which reading each query decodes, and from which channel's request; how
// a reply's bytes read is the message's own table (tests/protocol).
INSTANTIATE_TEST_SUITE_P(
    Replies, TelemetryReplyTest,
    ::testing::Values(
        // Hundredths, not the single-channel model's whole amps.
        ReplyCase{"CurrentHundredths", Query::Current, 2, 8, {3, 7}, 3 + 7 / 100.0},
        ReplyCase{"CurrentOfMotorMinusOne", Query::Current, -1, 8, {1, 1}, 1 + 1 / 100.0},
        ReplyCase{"CurrentShortReplyLeavesZeros", Query::Current, 1, 1, {9, 99, 99}, 9.0},
        ReplyCase{"TemperatureHalf", Query::Temperature, 0, 8, {36, 50}, 36 + 50 / 100.0},
        ReplyCase{"TemperatureShortReplyLeavesZeros", Query::Temperature, 0, 0, {36, 50}, 0.0},
        ReplyCase{"RpmLittleEndian", Query::Rpm, 2, 8, {16, 39}, 10000.0},
        ReplyCase{"RpmShortReplyLeavesZeros", Query::Rpm, 1, 1, {16, 39}, 16.0},
        ReplyCase{"RpmOfMotorLowest", Query::Rpm, -128, 8, {1, 0}, 1.0}),
    TestRows::RowName());

struct MissingCase : TestRows::NamedRow {
  Query query;
  signed char motor;
  const char* line;
};

class TelemetryMissingTest : public QuadTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TelemetryMissingTest, PrintsOneLineAndReturnsZero) {
  const MissingCase& row = GetParam();
  useDevice(kDevice);
  // A reply from another device number is not this controller's.
  TestFrames::reply(requestApi(row.query) + 1, kDevice + 1, {5, 5});
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(ask(row.query, row.motor), 0.0);
  EXPECT_EQ(out.text(), row.line);
  // One attempt: no second request or pause.
  expectOneExchange(row.query, row.motor);
}

INSTANTIATE_TEST_SUITE_P(
    MissingReplies, TelemetryMissingTest,
    ::testing::Values(
        MissingCase{"Current", Query::Current, 2,
                    "Motor current could not be obtained for motor: 2\n"},
        // The index is written as a decimal number, not as a character.
        MissingCase{"CurrentOfMotorZero", Query::Current, 0,
                    "Motor current could not be obtained for motor: 0\n"},
        MissingCase{"CurrentOfMotorMinusOne", Query::Current, -1,
                    "Motor current could not be obtained for motor: -1\n"},
        MissingCase{"CurrentOfMotorLowest", Query::Current, -128,
                    "Motor current could not be obtained for motor: -128\n"},
        MissingCase{"CurrentOfMotorSixtyFive", Query::Current, 65,
                    "Motor current could not be obtained for motor: 65\n"},
        MissingCase{"Temperature", Query::Temperature, 0,
                    "Controller temp could not be obtained\n"},
        // Its own text, not that of "Encoder RPM could not be obtained".
        MissingCase{"Rpm", Query::Rpm, 1, "RPM could not be obtained\n"}),
    TestRows::RowName());

// Records what the stream held at each flush.
class FlushRecordingBuffer : public std::stringbuf {
 public:
  std::vector<std::string> flushed;

 protected:
  int sync() override {
    flushed.push_back(str());
    return std::stringbuf::sync();
  }
};

// Each error line is flushed as soon as it is complete.
TEST_F(QuadTest, MissingReplyLinesAreFlushedWhenComplete) {
  FlushRecordingBuffer buffer;
  std::streambuf* const previous = std::cout.rdbuf(&buffer);
  Sleeps::Instant instant;
  const std::string lines[] = {"Motor current could not be obtained for motor: 1\n",
                               "Controller temp could not be obtained\n",
                               "RPM could not be obtained\n"};
  std::string expected;
  for (const Query query : {Query::Current, Query::Temperature, Query::Rpm}) {
    ask(query, 1);
    expected += lines[static_cast<int>(query)];
    ASSERT_FALSE(buffer.flushed.empty());
    EXPECT_EQ(buffer.flushed.back(), expected);
  }
  std::cout.rdbuf(previous);
}

// Queries read the device number at the time of each call; before any create
// it is 0.
TEST_F(QuadTest, QueriesFollowTheStoredDeviceNumber) {
  TestFrames::reply(Orvex::Api::currentReply, 0, {1, 0});
  TestFrames::reply(Orvex::Api::speedReply, 40, {2, 0});
  TestFrames::reply(Orvex::Api::temperatureReply, 40, {3, 0});
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getCurrent(kHandle, 0), 1.0);
  useDevice(40);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(kHandle + 1, 0), 2.0);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(0), 3.0);
  EXPECT_EQ(out.text(), "");
  expectSentOnThisThread({TestFrames::id(Orvex::Api::currentQuery, 0),
                          TestFrames::id(Orvex::Api::speedQuery, 40),
                          TestFrames::id(Orvex::Api::temperatureQuery, 40)},
                         {{}, {}, {}});
}

}  // namespace
