// The four-channel encoders: distances from the latest periodic frames, the
// reset command, and the operations this model does not support.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "tests/driver/quad/QuadTest.h"
#include "tests/support/Stdout.h"

namespace {

using QuadTests::expectSentOnThisThread;
using QuadTests::QuadTest;
namespace Encoder = OrvexQuadEncoderJNI;

// The distance test gives handle 7, one above this, to the other controller, so frames for the two
// must stay apart.
constexpr std::int32_t kHandle = 6;
constexpr std::int32_t kNoFrame = 0;

struct DistanceCase : TestRows::NamedRow {
  signed char motor;
  std::int32_t frameApi;  // where the periodic frame is set for kHandle; kNoFrame: nowhere
  HalSim::Bytes frame;
  double factor;
  std::int32_t readApi;  // the API the platform is asked for; kNoFrame: no read
  double distance;
};

class EncoderDistanceTest : public QuadTest,
                            public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(EncoderDistanceTest, ReadsTheLatestFrameOfTheChannel) {
  const DistanceCase& row = GetParam();
  // Another controller's frames are never the answer.
  for (std::int32_t api = 29; api <= 32; ++api) HalSim::setLatestFrame(kHandle + 1, api, {9, 9});
  if (row.frameApi != kNoFrame) HalSim::setLatestFrame(kHandle, row.frameApi, row.frame);
  CapturedStdout out;
  // The result comes back both as the return value and through the last argument. No row expects
  // 123, so a call that left the argument alone would fail, even where the distance is 0.
  double stored = 123.0;
  // The fourth argument has all 32 bits set, yet the rows expect plain count times factor, so it
  // must not enter the result.
  EXPECT_EQ(Encoder::c_OrvexQuadEncoder_getEncoderDistance(kHandle, row.motor, row.factor,
                                                           0xFFFFFFFFu, stored),
            row.distance);
  EXPECT_EQ(stored, row.distance);
  const auto reads = HalSim::latestReads();
  if (row.readApi == kNoFrame) {
    EXPECT_TRUE(reads.empty());
  } else {
    // One read is expected even when no frame has arrived: NoFrameYet asks for API 30 once and
    // gets distance 0.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].handle, kHandle);
    EXPECT_EQ(reads[0].apiId, row.readApi);
  }
  // No request, no pause, no output.
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  EXPECT_EQ(out.text(), "");
}

// Bytes 0 to 3 form a signed 32-bit count, lowest byte first, which is multiplied by the factor:
// 78 56 34 12 is 0x12345678, or 305419896. Four FF bytes are -1, so half of that is -0.5; read as
// unsigned they would give 2147483647.5. For motors 0 to 3 the API is 29 plus the motor.
// IndexLowest has its frame at 29, where an index cut to its low two bits would land.
INSTANTIATE_TEST_SUITE_P(
    Frames, EncoderDistanceTest,
    ::testing::Values(
        DistanceCase{"Channel0", 0, 29, {100}, 1.0, 29, 100.0},
        DistanceCase{"Channel1", 1, 30, {101}, 2.0, 30, 202.0},
        DistanceCase{"Channel2", 2, 31, {102}, 1.0, 31, 102.0},
        DistanceCase{"Channel3", 3, 32, {103}, -1.0, 32, -103.0},
        DistanceCase{"LittleEndian", 0, 29, {0x78, 0x56, 0x34, 0x12}, 1.0, 29, 305419896.0},
        DistanceCase{"MinusOneTimesHalf", 1, 30, {0xFF, 0xFF, 0xFF, 0xFF}, 0.5, 30, -0.5},
        DistanceCase{"LowestCount", 2, 31, {0, 0, 0, 0x80}, 1.0, 31, -2147483648.0},
        DistanceCase{"HighestCount", 2, 31, {0xFF, 0xFF, 0xFF, 0x7F}, 0.25, 31,
                     2147483647.0 * 0.25},
        DistanceCase{"IgnoresBytes4To7", 3, 32, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 1.0, 32,
                     1.0},
        DistanceCase{"ZeroFactor", 0, 29, {0x39, 0x30}, 0.0, 29, 0.0},
        DistanceCase{"NoFrameYet", 1, kNoFrame, {}, 1.0, 30, 0.0},
        DistanceCase{"OtherChannelsFrameIsNotRead", 1, 29, {5}, 1.0, 30, 0.0},
        // Outside 0-3 nothing is read, even where a frame sits at 29 + index.
        DistanceCase{"IndexFour", 4, 33, {5}, 1.0, kNoFrame, 0.0},
        DistanceCase{"IndexMinusOne", -1, 28, {5}, 1.0, kNoFrame, 0.0},
        DistanceCase{"IndexHighest", 127, 156, {5}, 1.0, kNoFrame, 0.0},
        DistanceCase{"IndexLowest", -128, 29, {5}, 1.0, kNoFrame, 0.0}),
    TestRows::RowName());

struct ResetCase : TestRows::NamedRow {
  std::int32_t device;
  signed char motor;
  std::uint32_t identifier;
  std::uint8_t byte0;
};

class EncoderResetTest : public QuadTest, public ::testing::WithParamInterface<ResetCase> {};

// Unlike the distance read, a reset does not refuse an index outside 0-3: motor -1 still goes out,
// as FF in byte 0. Device 63 gives 0x020C04C0 + 0x3F = 0x020C04FF.
TEST_P(EncoderResetTest, SendsTheMotorToTheStoredDeviceNumber) {
  useDevice(GetParam().device);
  CapturedStdout out;
  Encoder::c_OrvexQuadEncoder_resetEncoder(kHandle, GetParam().motor);
  expectSentOnThisThread({GetParam().identifier}, {{GetParam().byte0, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(out.text(), "");
}

// The handle plays no part: identifiers are base 0x020C04C0 + stored device.
INSTANTIATE_TEST_SUITE_P(Resets, EncoderResetTest,
                         ::testing::Values(ResetCase{"Motor2Device5", 5, 2, 0x020C04C5, 0x02},
                                           ResetCase{"MotorMinusOne", 5, -1, 0x020C04C5, 0xFF},
                                           ResetCase{"Motor0Device63", 63, 0, 0x020C04FF, 0x00}),
                         TestRows::RowName());

// The device number holds its load value, 0, until a create stores one.
TEST_F(QuadTest, ResetBeforeAnyCreateGoesToDeviceZero) {
  // The bare base is the right identifier only while the stored number is 0, so a value left over
  // from another test stops the test here.
  ASSERT_EQ(OrvexQuadJNI::deviceID.load(), 0);
  Encoder::c_OrvexQuadEncoder_resetEncoder(kHandle, 1);
  expectSentOnThisThread({0x020C04C0}, {{1, 0, 0, 0, 0, 0, 0, 0}});
}

TEST_F(QuadTest, SetEncoderOnlyStoresTheValue) {
  for (const double value : {0.0, -1.5, 1e300, std::numeric_limits<double>::infinity()}) {
    // Set afresh on each pass to a value not in the list, so that a call that stores nothing is
    // noticed.
    double target = 7.0;
    Encoder::c_OrvexQuadEncoder_setEncoder(kHandle, value, target);
    EXPECT_EQ(target, value);
  }
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(HalSim::latestReads().empty());
}

TEST_F(QuadTest, UnsupportedEncoderOperationsReturnZeroAndDoNothing) {
  useDevice(8);
  // All four channels have a nonzero frame, so the zeros below cannot come from missing data.
  for (std::int32_t api = 29; api <= 32; ++api) HalSim::setLatestFrame(kHandle, api, {1, 2, 3, 4});
  CapturedStdout out;
  const long handles[] = {kHandle, 0, -1, std::numeric_limits<std::int32_t>::min()};
  const signed char motors[] = {0, 3, 4, -1, -128, 127};
  for (const long handle : handles) {
    for (const signed char motor : motors) {
      SCOPED_TRACE(::testing::Message() << "handle " << handle << ", motor " << int{motor});
      EXPECT_EQ(Encoder::c_OrvexQuadEncoder_getRaw(handle, motor), 0);
      EXPECT_EQ(Encoder::c_OrvexQuadEncoder_getSpeed(handle, motor), 0.0);
      EXPECT_EQ(Encoder::c_OrvexQuadEncoder_getDirection(handle, motor), 0);
      Encoder::c_OrvexQuadEncoder_setReverseDirection(handle, motor);
    }
  }
  // Reversing changed nothing: the distance is the plain count.
  double distance = 0;
  // The loop also reversed handle 6, motor 0. Bytes 1, 2, 3, 4 are 0x04030201, or 67305985; a
  // reversal that took effect would make this negative.
  EXPECT_EQ(Encoder::c_OrvexQuadEncoder_getEncoderDistance(kHandle, 0, 1.0, 0, distance),
            67305985.0);
  EXPECT_TRUE(HalSim::sentFrames().empty());
  // The single read belongs to the distance call just made; the 24 rounds of the loop must have
  // added none.
  EXPECT_EQ(HalSim::latestReads().size(), 1u);
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  EXPECT_EQ(out.text(), "");
}

}  // namespace
