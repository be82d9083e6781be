#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "driver/link/Orvex.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "tests/support/Rows.h"
#include "tests/support/platform/Frames.h"

namespace {

using TestFrames::id;
using TestFrames::SimTest;

class Link : public SimTest {};

constexpr std::uint32_t kApi = Orvex::Api::currentReply;
constexpr int kDevice = 17;

TEST_F(Link, SendAddsDeviceNumberAndSendsEightBytesOnce) {
  unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 0xFF};
  Orvex::sendMessage(Orvex::identifierBase(Orvex::Api::setMotorSpeed), data, 63);
  const auto sent = HalSim::sentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, 0x020C03BFu);
  EXPECT_EQ(sent[0].length, 8);
  EXPECT_EQ(sent[0].periodMs, 0);
  EXPECT_EQ(sent[0].data, (HalSim::Bytes{1, 2, 3, 4, 5, 6, 7, 0xFF}));
}

// What the caller's buffer holds before a receive: 8 bytes and guard bytes
// behind them, none of which the platform's reply carries.
constexpr unsigned char kUntouched = 0xAA;
constexpr HalSim::Bytes kReplyBytes{1, 2, 3, 4, 5, 6, 7, 8};

struct StatusCase : TestRows::NamedRow {
  std::int32_t status;
  bool isReply;  // whether the link counts the frame as a reply
};

class Receive : public SimTest, public ::testing::WithParamInterface<StatusCase> {};

// For every length the platform may report, a reply copies at most 8 bytes
// and anything else copies nothing.
TEST_P(Receive, CopiesWhatThePlatformReportedAtEveryLength) {
  const StatusCase& row = GetParam();
  for (int length = 0; length <= 255; ++length) {
    SCOPED_TRACE("reported length " + std::to_string(length));
    HalSim::queueReply(id(kApi, kDevice), {row.status, static_cast<std::uint8_t>(length), kReplyBytes});
    std::array<unsigned char, 12> buffer;
    buffer.fill(kUntouched);
    const int received = Orvex::receiveMessage(Orvex::identifierBase(kApi), buffer.data(), kDevice);
    const std::size_t copied = row.isReply ? std::min<std::size_t>(static_cast<std::size_t>(length), 8) : 0;
    // One failing length is enough to show the fault.
    ASSERT_EQ(received, row.isReply ? 1 : 0);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], i < copied ? kReplyBytes[i] : kUntouched) << "byte " << i;
    }
  }
}

constexpr std::int32_t kNoSuchFrame = Platform::kNoSuchFrame;
constexpr std::int32_t kTimedOut = Platform::kReceiveTimedOut;

// Negative statuses, the two "no frame" codes among them, mean no reply;
// zero and positive ones, a warning or the positive twins of those codes
// included, deliver the frame the platform wrote.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Receive,
    ::testing::Values(StatusCase{"NoSuchFrame", kNoSuchFrame, false},
                      StatusCase{"TimedOut", kTimedOut, false},
                      StatusCase{"MinusOne", -1, false},
                      StatusCase{"Int32Min", std::numeric_limits<std::int32_t>::min(), false},
                      StatusCase{"Zero", 0, true}, StatusCase{"One", 1, true},
                      StatusCase{"Int32Max", std::numeric_limits<std::int32_t>::max(), true},
                      StatusCase{"PositiveNoSuchFrame", -kNoSuchFrame, true},
                      StatusCase{"PositiveTimedOut", -kTimedOut, true}),
    TestRows::RowName());

TEST_F(Link, ReceiveWithNothingQueuedLeavesBufferAlone) {
  // A reply of the same API for another device does not match.
  HalSim::queueReply(id(kApi, kDevice + 1), {0, 8, kReplyBytes});
  std::array<unsigned char, 8> buffer;
  buffer.fill(kUntouched);
  EXPECT_EQ(Orvex::receiveMessage(Orvex::identifierBase(kApi), buffer.data(), kDevice), 0);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](auto b) { return b == kUntouched; }));
}

TEST_F(Link, ReceiveWhosePlatformCallThrowsReportsNoReply) {
  HalSim::queueReply(id(kApi, kDevice), {0, 8, kReplyBytes});
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReceiveMessage);
  std::array<unsigned char, 8> buffer;
  buffer.fill(kUntouched);
  EXPECT_EQ(Orvex::receiveMessage(Orvex::identifierBase(kApi), buffer.data(), kDevice), 0);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](auto b) { return b == kUntouched; }));
  // The queued reply is still there for the next attempt.
  EXPECT_EQ(Orvex::receiveMessage(Orvex::identifierBase(kApi), buffer.data(), kDevice), 1);
}

TEST(Stop, SetsTheFlag) {
  bool flag = false;
  Orvex::Stop(flag);
  EXPECT_TRUE(flag);
  Orvex::Stop(flag);
  EXPECT_TRUE(flag);
}

}  // namespace
