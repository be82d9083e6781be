// The entries of OrvexQuadEncoderJNI on the simulated platform.
#include <gtest/gtest.h>

#include <cmath>

#include "com_brevant_frc_jni_OrvexQuadEncoderJNI.h"
#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/Frames.h"

namespace Api = Orvex::Api;

namespace {

// The entry functions, by the names of their Java methods.
constexpr auto c_OrvexQuadEncoder_getEncoderDistance =
    &Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1getEncoderDistance;
constexpr auto c_OrvexQuadEncoder_resetEncoder =
    &Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1resetEncoder;

using OrvexQuadEncoderJNITest = TestFrames::SimTest;

// The environment and class are null, so the entry must work without touching either. The defaults
// fill the two arguments that must not affect the result.
double distance(jlong handle, jint motor, double perTick, jint ignored = 0, double outValue = 0.0) {
  return c_OrvexQuadEncoder_getEncoderDistance(nullptr, nullptr, handle, motor, perTick, ignored,
                                               outValue);
}

TEST_F(OrvexQuadEncoderJNITest, DistanceReadsTheChannelOfTheLow8BitsWithTheLow32BitsOfTheHandle) {
  // Counts are read low byte first: 0x10, 0x27 is 0x2710. Handle 4294967301 narrows to 5 and motor
  // 257 to 1, so the first distance is 10000 x 0.5 = 5000.
  HalSim::setLatestFrame(5, Api::encoderPeriodic0 + 1, {0x10, 0x27});  // 10000
  // Four 0xFF bytes are the signed count -1, which 2.0 per tick turns into -2.0. A negative handle
  // also checks that narrowing keeps the sign.
  HalSim::setLatestFrame(-2147483647, Api::encoderPeriodic0 + 3, {0xFF, 0xFF, 0xFF, 0xFF});  // -1
  EXPECT_DOUBLE_EQ(distance(4294967301LL, 257, 0.5), 5000.0);
  EXPECT_DOUBLE_EQ(distance(-2147483647LL, 3, 2.0), -2.0);
  EXPECT_DOUBLE_EQ(distance(5, 260, 1.0), 0.0);  // index 4: no channel, nothing read
  const auto reads = HalSim::latestReads();
  // Three calls but two reads: index 4 must return before the platform is asked. ASSERT stops the
  // test here, because the lines below index into the list.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].handle, 5);
  EXPECT_EQ(reads[0].apiId, static_cast<std::int32_t>(Api::encoderPeriodic0 + 1));
  EXPECT_EQ(reads[1].handle, -2147483647);
}

TEST_F(OrvexQuadEncoderJNITest, DistanceIgnoresTheUnusedIntegerAndTheOutValue) {
  // One byte is enough: the count is 100 and every row expects 100 x 0.25 = 25.
  HalSim::setLatestFrame(5, Api::encoderPeriodic0, {100});
  // The smallest jint is written as -2147483647 - 1 because 2147483648 does not fit an int, so
  // negating it would not give an int constant.
  const struct {
    jint ignored;
    double outValue;
  } rows[] = {{0, 0.0}, {-1, 1e300}, {2147483647, std::nan("")}, {-2147483647 - 1, -7.5}};
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(distance(5, 0, 0.25, row.ignored, row.outValue), 25.0) << row.ignored;
  }
}

TEST_F(OrvexQuadEncoderJNITest, ResetGoesToTheFourChannelDeviceNumberWithTheIndexByte) {
  // The reset is addressed by this shared variable, not by the handle: 77 is passed below, yet the
  // frame carries device number 9. No create runs in this test, so the number must be set by hand.
  OrvexQuadJNI::deviceID = 9;
  c_OrvexQuadEncoder_resetEncoder(nullptr, nullptr, 77, 258);
  const auto sent = TestFrames::sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, TestFrames::id(Api::resetEncoder, 9));
  // 258 is 0x102, so the index byte is 2.
  EXPECT_EQ(sent[0].data, (HalSim::Bytes{2}));
}
}  // namespace
