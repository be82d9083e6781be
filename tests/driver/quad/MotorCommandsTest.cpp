// Speed and disable commands of the four-channel controller, and the five
// operations this model does not support.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadDriver.h"
#include "tests/driver/quad/QuadTest.h"
#include "tests/support/Stdout.h"

namespace {

using QuadTests::expectSentOnThisThread;
using QuadTests::QuadTest;

// The cases call the driver's JNI functions directly and compare what reaches the simulated
// platform: arbitration ids, data bytes, printed text and pauses. Every call takes a handle, but
// the id is built from the device number stored in the driver, which useDevice() sets and the
// fixture puts back to 0 after each case. A command case therefore stores a number, sends, then
// checks the recorded frames in order. The unsupported operations are checked the other way round,
// by zero results and an empty log.
constexpr int kDevice = 9;

// The expected frame holds the motor in byte 0, the speed's size in percent in byte 1 and a
// direction flag in byte 2 or 3. So 0.5 gives 50, 1, 0 and -1.0 gives 100, 0, 1.
struct SpeedCase : TestRows::NamedRow {
  signed char motor;
  double speed;
  HalSim::Bytes frame;
};

class SpeedFrameTest : public QuadTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedFrameTest, SendsOneFrameToTheStoredDeviceNumber) {
  useDevice(kDevice);
  CapturedStdout out;
  // The handle 1234 differs from kDevice, so an id built from the handle would fail the
  // comparison.
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1234, GetParam().motor, GetParam().speed);
  expectSentOnThisThread({TestFrames::id(Orvex::Api::setMotorSpeed, kDevice)},
                         {GetParam().frame});
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
}

// What each speed and index makes of the bytes is the frame's own table
// (tests/protocol); here: the channel in byte 0, to the stored device number.
INSTANTIATE_TEST_SUITE_P(
    Routing, SpeedFrameTest,
    ::testing::Values(SpeedCase{"HalfForward", 1, 0.5, {1, 50, 1, 0, 0, 0, 0, 0}},
                      SpeedCase{"FullReverse", 3, -1.0, {3, 100, 0, 1, 0, 0, 0, 0}},
                      // The index is a signed byte sent as its bit pattern, never checked.
                      SpeedCase{"MotorMinusOne", -1, 0.5, {0xFF, 50, 1, 0, 0, 0, 0, 0}}),
    TestRows::RowName());

// The expected byte is kept apart from the motor because the two differ for negative indexes: -1
// is sent as 0xFF.
struct DisableCase : TestRows::NamedRow {
  signed char motor;
  std::uint8_t byte0;
};

class DisableFrameTest : public QuadTest, public ::testing::WithParamInterface<DisableCase> {};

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
                                           DisableCase{"MinusOne", -1, 0xFF}),
                         TestRows::RowName());

// The handle never addresses a command: the device number of the last create
// does, read at the time of each call.
TEST_F(QuadTest, CommandsFollowTheStoredDeviceNumberNotTheHandle) {
  // No device is stored yet, so this frame must carry the load value 0 and not the handle 5.
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(5, 0, 0.5);
  useDevice(63);
  OrvexQuadJNI::c_OrvexQuad_disableMotor(5, 1);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(0, 2, -0.5);
  useDevice(1);
  // Handle 63 equals the device number stored before, yet the frame must go to device 1.
  OrvexQuadJNI::c_OrvexQuad_disableMotor(63, 3);
  expectSentOnThisThread({TestFrames::id(Orvex::Api::setMotorSpeed, 0),
                          TestFrames::id(Orvex::Api::disableMotor, 63),
                          TestFrames::id(Orvex::Api::setMotorSpeed, 63),
                          TestFrames::id(Orvex::Api::disableMotor, 1)},
                         {{0, 50, 1, 0, 0, 0, 0, 0},
                          {1, 0, 0, 0, 0, 0, 0, 0},
                          {2, 50, 0, 1, 0, 0, 0, 0},
                          {3, 0, 0, 0, 0, 0, 0, 0}});
}

TEST_F(QuadTest, UnsupportedOperationsReturnZeroAndSendNothing) {
  useDevice(kDevice);
  CapturedStdout out;
  const std::int32_t handles[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
  const signed char motors[] = {0, 3, 4, -1, -128, 127};
  for (const std::int32_t handle : handles) {
    for (const signed char motor : motors) {
      SCOPED_TRACE(::testing::Message() << "handle " << handle << ", motor " << int{motor});
      OrvexQuadJNI::c_OrvexQuad_setCurrentLimit(handle, motor);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getLimitSwitch(handle, motor, true), 0);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getLimitSwitch(handle, motor, false), 0);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFaults(handle, motor), 0);
      OrvexQuadJNI::c_OrvexQuad_clearFaults(handle, motor);
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_enableSoftLimit(handle, motor), 0);
    }
  }
  // One look at the logs covers all 30 combinations, including the two void functions, which have
  // no result to compare.
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  EXPECT_EQ(out.text(), "");
}

}  // namespace
