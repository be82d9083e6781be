/*
 * Checks the encoder calls of the single-channel driver against the simulated bus. A distance
 * query sends one frame, pauses once, decodes a signed count from the reply and multiplies it by
 * the caller's factor; the product is both returned and written through the reference argument.
 * The calls address the device number stored in the motor driver's module, so the fixture sets it
 * there and no create is needed. The remaining cases cover a missing reply, the reset frame, a set
 * that stays local and the operations that do nothing.
 */
#include "driver/small/OrvexSmallEncoderDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Catalogue.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/driver/small/SmallTest.h"
#include "tests/support/Stdout.h"

namespace {

using namespace OrvexSmallEncoderJNI;
using HalSim::Bytes;
using SmallTest::pausesOnThisThread;
using TestFrames::id;
using TestFrames::sentOnThisThread;
namespace Api = Orvex::Api;

constexpr int kDevice = 44;
constexpr std::int32_t kOtherHandle = 3;  // the handle never selects the controller
constexpr std::int64_t kQueryPauseNs = 100'000'000;

class Encoder : public SmallTest::SmallTest {
 protected:
  void SetUp() override {
    SmallTest::SetUp();
    // Set after the base SetUp, which resets it to 0. The encoder calls share this variable with
    // the motor driver.
    OrvexSmallJNI::deviceID = kDevice;
  }

  CapturedStdout out_;
};

// The reply holds the raw bytes, and distance is the exact product expected, so the factors are
// ones a double represents exactly.
struct CountRow {
  const char* name;
  Bytes reply;
  double distancePerTick;
  double distance;
};
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class EncoderCounts : public Encoder, public testing::WithParamInterface<CountRow> {};

TEST_P(EncoderCounts, AreSigned32BitLittleEndianTimesTheFactor) {
  const CountRow& row = GetParam();
  // The ignored integer must not matter: the same reply read with two values.
  for (const std::int32_t ignored : {0, -77}) {
    // Queued anew for each pass, so both calls have an answer to read.
    TestFrames::reply(Api::encoderCountReply, kDevice, row.reply);
    // A value no row expects, so a call that left the reference unwritten would be noticed.
    double stored = 99.0;
    EXPECT_EQ(c_OrvexSmallEncoder_getEncoderDistance(kOtherHandle, row.distancePerTick, ignored,
                                                     stored),
              row.distance);
    EXPECT_EQ(stored, row.distance);
  }
  EXPECT_EQ(out_.text(), "");
}

// The first byte is the lowest: 16 + 39 x 256 = 10000, times 0.5 is 5000. Four bytes of 255 are
// -1, not 4294967295, and a lone 128 in the top byte is the lowest 32-bit value. The row 1, 2, 3,
// 4 gives 1 + 512 + 196608 + 67108864 = 67305985, which any swapped pair of bytes would change.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncoderCounts,
    testing::Values(CountRow{"TenThousandTimesHalf", {16, 39, 0, 0}, 0.5, 5000.0},
                    CountRow{"MinusOneTimesTwo", {255, 255, 255, 255}, 2.0, -2.0},
                    CountRow{"Lowest", {0, 0, 0, 128}, 1.0, -2147483648.0},
                    CountRow{"EachByteInItsPlace", {1, 2, 3, 4}, 1.0, 67305985.0},
                    // Bytes 4 to 7 are not part of the count.
                    CountRow{"HighBytesIgnored", {1, 0, 0, 0, 9, 9, 9, 9}, 1.0, 1.0}),
    TestRows::RowName());

TEST_F(Encoder, DistanceQueryAsksTheStoredDeviceAndPausesOnce) {
  TestFrames::reply(Api::encoderCountReply, kDevice, {1});
  double stored = 0.0;
  c_OrvexSmallEncoder_getEncoderDistance(kOtherHandle, 1.0, 0, stored);
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(Api::encoderCountQuery, kDevice));
  EXPECT_EQ(sent[0].data, Bytes{});
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{kQueryPauseNs});
}

// With no reply the count is taken as 0 and still multiplied, so the old 99 is overwritten. The
// sign is tested apart because 0.0 and -0.0 compare equal.
TEST_F(Encoder, NoReplyReportsAndStoresZeroTimesTheFactor) {
  double stored = 99.0;
  EXPECT_EQ(c_OrvexSmallEncoder_getEncoderDistance(kOtherHandle, 0.5, 0, stored), 0.0);
  EXPECT_EQ(stored, 0.0);
  EXPECT_FALSE(std::signbit(stored));

  EXPECT_EQ(c_OrvexSmallEncoder_getEncoderDistance(kOtherHandle, -0.5, 0, stored), 0.0);
  EXPECT_TRUE(std::signbit(stored));  // 0 x a negative factor is -0

  EXPECT_EQ(out_.text(),
            "Encoder distance could not be obtained\nEncoder distance could not be obtained\n");
}

TEST_F(Encoder, ResetSendsEightZeroBytesToTheStoredDevice) {
  c_OrvexSmallEncoder_resetEncoder(kOtherHandle);
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(Api::resetEncoder, kDevice));
  EXPECT_EQ(sent[0].data, Bytes{});
  EXPECT_EQ(sent[0].length, 8);
  EXPECT_TRUE(pausesOnThisThread().empty());
  EXPECT_EQ(out_.text(), "");
}

// Only the caller's variable changes. No frame goes out, so the controller's own count stays as it
// was and the next distance query reports from that count.
TEST_F(Encoder, SetStoresTheValueAndTellsTheControllerNothing) {
  double stored = 0.0;
  c_OrvexSmallEncoder_setEncoder(kOtherHandle, 12.5, stored);
  EXPECT_EQ(stored, 12.5);
  EXPECT_TRUE(sentOnThisThread().empty());
}

TEST_F(Encoder, UnsupportedOperationsSendNothingAndReturnZero) {
  // A controller that would answer anything: none of these may ask it.
  TestFrames::reply(Api::encoderCountReply, kDevice, {5, 5, 5, 5});
  // Includes 0, a negative value and kOtherHandle, since the result must not depend on the handle.
  for (const std::int32_t handle : {0, 1, -1, kOtherHandle}) {
    EXPECT_EQ(c_OrvexSmallEncoder_getRaw(handle), 0);
    EXPECT_EQ(c_OrvexSmallEncoder_getRPM(handle), 0.0);
    EXPECT_EQ(c_OrvexSmallEncoder_getSpeed(handle), 0.0);
    EXPECT_EQ(c_OrvexSmallEncoder_getDirection(handle), 0);
    c_OrvexSmallEncoder_setReverseDirection(handle);
  }
  EXPECT_TRUE(sentOnThisThread().empty());
  EXPECT_TRUE(pausesOnThisThread().empty());
  EXPECT_EQ(out_.text(), "");
}

}  // namespace
