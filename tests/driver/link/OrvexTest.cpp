#include <algorithm>
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"
#include "driver/link/Orvex.h"
#include "tests/support/Frames.h"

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

struct ReceiveCase {
  std::int32_t status;
  std::uint8_t length;  // reported by the platform
  int result;
  std::size_t copied;  // bytes of the reply in the caller's buffer
};

void PrintTo(const ReceiveCase& row, std::ostream* out) {
  *out << "status " << row.status << " length " << int{row.length};
}

class Receive : public SimTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(Receive, CopiesWhatThePlatformReported) {
  const ReceiveCase& row = GetParam();
  HalSim::queueReply(id(kApi, kDevice), {row.status, row.length, kReplyBytes});
  std::array<unsigned char, 12> buffer;
  buffer.fill(kUntouched);

  EXPECT_EQ(Orvex::receiveMessage(Orvex::identifierBase(kApi), buffer.data(), kDevice), row.result);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const unsigned char expected = i < row.copied ? kReplyBytes[i] : kUntouched;
    EXPECT_EQ(buffer[i], expected) << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, Receive,
                         ::testing::Values(ReceiveCase{-44087, 8, 0, 0},  // no such frame
                                           ReceiveCase{-1154, 8, 0, 0},   // timed out
                                           ReceiveCase{-1, 8, 0, 0},      // any other error
                                           ReceiveCase{INT32_MIN, 8, 0, 0}, ReceiveCase{0, 8, 1, 8},
                                           ReceiveCase{1, 8, 1,
                                                       8},  // a warning still carries the frame
                                           ReceiveCase{44087, 8, 1, 8}));

INSTANTIATE_TEST_SUITE_P(Lengths, Receive,
                         ::testing::Values(ReceiveCase{0, 3, 1, 3}, ReceiveCase{0, 12, 1, 8},
                                           ReceiveCase{0, 255, 1, 8}, ReceiveCase{0, 0, 1, 0}));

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
