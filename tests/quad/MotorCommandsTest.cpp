// Speed and disable commands of the four-channel controller, and the five
// operations this model does not support.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "quad/OrvexQuadDriver.h"
#include "tests/quad/QuadTest.h"
#include "tests/support/Stdout.h"

namespace {

using QuadTests::expectSentOnThisThread;
using QuadTests::QuadTest;

// Differs from 0, the stored number's load value, so a command that ignored the stored number
// would be caught by its identifier.
constexpr int kDevice = 9;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An aggregate with a base class: a row's first initializer is the name held by NamedRow, followed
// by motor, speed and frame in this order. Reordering the members would change the meaning of
// every row below.
struct SpeedCase : TestRows::NamedRow {
  signed char motor;
  double speed;
  HalSim::Bytes frame;
};

// QuadTest supplies the fixture and WithParamInterface the row, so each row runs as its own case
// and TearDown puts the device number back to 0 after it.
class SpeedFrameTest : public QuadTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedFrameTest, SendsOneFrameToTheStoredDeviceNumber) {
  useDevice(kDevice);
  CapturedStdout out;
  // 1234 was not returned by any create; the frame must still go to kDevice, since the handle
  // plays no part in addressing.
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1234, GetParam().motor, GetParam().speed);
  // The helper's ASSERT on the frame count returns only from the helper, so the checks on output
  // and pauses below still run after a mismatch.
  expectSentOnThisThread({TestFrames::id(Orvex::Api::setMotorSpeed, kDevice)},
                         {GetParam().frame});
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
}

// Byte 1: |speed x 100| truncated, saturated to 32 bits, low 8 bits sent.
// Byte 2: speed x 100 >= 0. Byte 3: speed x 100 <= 0.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedFrameTest,
    ::testing::Values(
        SpeedCase{"HalfForward", 1, 0.5, {1, 50, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"FullReverse", 0, -1.0, {0, 100, 0, 1, 0, 0, 0, 0}},
        SpeedCase{"FullForward", 2, 1.0, {2, 100, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"Zero", 3, 0.0, {3, 0, 1, 1, 0, 0, 0, 0}},
        SpeedCase{"NegativeZero", 3, -0.0, {3, 0, 1, 1, 0, 0, 0, 0}},
        // 0.29 x 100 is 28.999999999999996: truncated, not rounded.
        SpeedCase{"TruncatesBelow29", 0, 0.29, {0, 28, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"TruncatesBelow255", 0, 2.55, {0, 254, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"QuarterReverse", 0, -0.25, {0, 25, 0, 1, 0, 0, 0, 0}},
        SpeedCase{"TinyPositiveHasDirection", 0, 0.004, {0, 0, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"TinierPositive", 0, 0.00001, {0, 0, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"SmallestDenormal", 0, 5e-324, {0, 0, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"TinyNegative", 0, -0.00001, {0, 0, 0, 1, 0, 0, 0, 0}},
        SpeedCase{"NaN", 1, kNaN, {1, 0, 0, 0, 0, 0, 0, 0}},
        SpeedCase{"NegativeNaN", 1, -kNaN, {1, 0, 0, 0, 0, 0, 0, 0}},
        SpeedCase{"PlusInfinitySaturates", 0, kInf, {0, 255, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"MinusInfinitySaturates", 0, -kInf, {0, 255, 0, 1, 0, 0, 0, 0}},
        // 300 keeps its low 8 bits; -256 wraps to 0 but keeps its direction.
        SpeedCase{"ThreeWraps", 0, 3.0, {0, 44, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"MinusTwoFiftySixWrapsToZero", 0, -2.56, {0, 0, 0, 1, 0, 0, 0, 0}},
        // Beyond 2^32 the magnitude saturates at 4294967295, low byte 255.
        SpeedCase{"HugeSaturates", 0, 1e10, {0, 255, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"HugeNegativeSaturates", 0, -1e10, {0, 255, 0, 1, 0, 0, 0, 0}},
        SpeedCase{"LargestFinite", 0, std::numeric_limits<double>::max(),
                  {0, 255, 1, 0, 0, 0, 0, 0}},
        // x 100 gives exactly 2^32: saturates rather than wrapping to 0.
        SpeedCase{"TwoToThe32Saturates", 0, 42949672.96, {0, 255, 1, 0, 0, 0, 0, 0}},
        // x 100 gives 4294967254.9999995: in range, truncated to ...254 (low byte 214).
        SpeedCase{"JustBelowSaturation", 0, 42949672.55, {0, 214, 1, 0, 0, 0, 0, 0}},
        // The index is a signed byte sent as its bit pattern, never checked.
        SpeedCase{"MotorMinusOne", -1, 0.5, {0xFF, 50, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"MotorLowest", -128, 0.5, {0x80, 50, 1, 0, 0, 0, 0, 0}},
        SpeedCase{"MotorHighest", 127, 0.5, {0x7F, 50, 1, 0, 0, 0, 0, 0}}),
    TestRows::RowName());

// byte0 is written out separately instead of being cast from motor, so the table itself states the
// expected bit pattern: -1 is 0xFF and -128 is 0x80.
struct DisableCase : TestRows::NamedRow {
  signed char motor;
  std::uint8_t byte0;
};

class DisableFrameTest : public QuadTest, public ::testing::WithParamInterface<DisableCase> {};

// Only byte 0 carries information; the other seven must be 0. The handle, here -7, is again one
// that no create returned.
TEST_P(DisableFrameTest, SendsTheMotorInByte0) {
  useDevice(kDevice);
  CapturedStdout out;
  OrvexQuadJNI::c_OrvexQuad_disableMotor(-7, GetParam().motor);
  expectSentOnThisThread({TestFrames::id(Orvex::Api::disableMotor, kDevice)},
                         {{GetParam().byte0, 0, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(out.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Motors, DisableFrameTest,
                         ::testing::Values(DisableCase{"First", 0, 0}, DisableCase{"Last", 3, 3},
                                           DisableCase{"MinusOne", -1, 0xFF},
                                           DisableCase{"Lowest", -128, 0x80},
                                           DisableCase{"Highest", 127, 0x7F}),
                         TestRows::RowName());

// The handle never addresses a command: the device number of the last create
// does, read at the time of each call.
TEST_F(QuadTest, CommandsFollowTheStoredDeviceNumberNotTheHandle) {
  // Sent before any useDevice, so it goes to device 0. This relies on the fixture's TearDown
  // having restored the load value after whichever case ran earlier in the process.
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(5, 0, 0.5);
  useDevice(63);
  OrvexQuadJNI::c_OrvexQuad_disableMotor(5, 1);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(0, 2, -0.5);
  useDevice(1);
  // Handle 63 equals the device number stored a moment ago, but 1 is stored now, so the frame must
  // go to device 1.
  OrvexQuadJNI::c_OrvexQuad_disableMotor(63, 3);
  // The identifiers follow the order of the calls: devices 0, 63, 63 and 1. Speeds 0.5 and -0.5
  // both send 50 in byte 1 and differ only in the direction bytes, 1, 0 against 0, 1.
  expectSentOnThisThread({TestFrames::id(Orvex::Api::setMotorSpeed, 0),
                          TestFrames::id(Orvex::Api::disableMotor, 63),
                          TestFrames::id(Orvex::Api::setMotorSpeed, 63),
                          TestFrames::id(Orvex::Api::disableMotor, 1)},
                         {{0, 50, 1, 0, 0, 0, 0, 0},
                          {1, 0, 0, 0, 0, 0, 0, 0},
                          {2, 50, 0, 1, 0, 0, 0, 0},
                          {3, 0, 0, 0, 0, 0, 0, 0}});
}

// Runs five handles against six motor indexes, 30 pairs in all, including indexes outside 0 to 3.
// The records are checked once after the loops, so a single frame, pause or line of output from
// any call fails the case.
TEST_F(QuadTest, UnsupportedOperationsReturnZeroAndSendNothing) {
  useDevice(kDevice);
  CapturedStdout out;
  const std::int32_t handles[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
  const signed char motors[] = {0, 3, 4, -1, -128, 127};
  for (const std::int32_t handle : handles) {
    for (const signed char motor : motors) {
      // The trace names the failing pair. The index is widened to int because a signed char would
      // be streamed as a character.
      SCOPED_TRACE(::testing::Message() << "handle " << handle << ", motor " << int{motor});
      // No result of setCurrentLimit or clearFaults is checked; only the empty records after the
      // loops cover these two.
      OrvexQuadJNI::c_OrvexQuad_setCurrentLimit(handle, motor);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getLimitSwitch(handle, motor, true), 0);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getLimitSwitch(handle, motor, false), 0);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFaults(handle, motor), 0);
      OrvexQuadJNI::c_OrvexQuad_clearFaults(handle, motor);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_enableSoftLimit(handle, motor), 0);
    }
  }
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  EXPECT_EQ(out.text(), "");
}

}  // namespace
