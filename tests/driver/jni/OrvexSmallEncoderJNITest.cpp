// The entries of OrvexSmallEncoderJNI on the simulated platform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "com_brevant_frc_jni_OrvexSmallEncoderJNI.h"
#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace Api = Orvex::Api;
using TestFrames::id;

namespace {

// The entry functions, by the names of their Java methods.
constexpr auto c_OrvexSmallEncoder_getEncoderDistance =
    &Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getEncoderDistance;
constexpr auto c_OrvexSmallEncoder_resetEncoder =
    &Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1resetEncoder;
constexpr auto c_OrvexSmallEncoder_setEncoder =
    &Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1setEncoder;

// The tests call the encoder entries without a create, so the fixture supplies what a create would
// leave behind, the stored device number. It also keeps the driver's pauses instant.
class OrvexSmallEncoderJNITest : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    // The override replaces the base version, so that one has to be called explicitly.
    SimTest::SetUp();
    // This variable outlives a single test; setting it every time keeps a number left by another
    // test from changing the expected identifiers.
    OrvexSmallJNI::deviceID = 7;
  }
  // As a member it covers every query of the test body.
  const Sleeps::Instant instant_;
};

TEST_F(OrvexSmallEncoderJNITest, DistanceIgnoresTheUnusedNumberAndTheOutValue) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The unused number takes NaN, both infinities and values just outside the 32-bit range, which a
  // plain cast to int could not convert.
  const struct {
    double ignored;
    double outValue;
  } rows[] = {{2.7, 0.0},           {-1e300, 5.0}, {std::nan(""), 1e300},
              {inf, -inf},          {-inf, 0.0},   {2147483648.0, std::nan("")},
              {-2147483649.0, -1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ignored);
    // Queued again for each row, since a query uses up its reply. The bytes are 0xFFFFFFF6, and
    // -10 x 1.5 gives -15.
    TestFrames::reply(Api::encoderCountReply, 7, {0xF6, 0xFF, 0xFF, 0xFF});  // -10
    EXPECT_DOUBLE_EQ(c_OrvexSmallEncoder_getEncoderDistance(nullptr, nullptr, 4294967301LL, 1.5,
                                                            row.ignored, row.outValue),
                     -15.0);
  }
  for (const auto& frame : TestFrames::sentOnThisThread()) {
    EXPECT_EQ(frame.identifier, id(Api::encoderCountQuery, 7));
  }
}

TEST_F(OrvexSmallEncoderJNITest, SetEncoderChangesNothingAndResetSendsTheResetFrame) {
  c_OrvexSmallEncoder_setEncoder(nullptr, nullptr, 1, 12.5, 3.0);
  EXPECT_TRUE(HalSim::sentFrames().empty());
  TestFrames::reply(Api::encoderCountReply, 7, {4});
  // The count of 4 comes back as 4.0, so the 12.5 and 3.0 given to setEncoder left no offset or
  // scale behind.
  EXPECT_DOUBLE_EQ(c_OrvexSmallEncoder_getEncoderDistance(nullptr, nullptr, 1, 1.0, 0.0, 0.0), 4.0);
  // Drops the frame of the distance query, so that the reset frame is the only one counted.
  HalSim::clearSentFrames();
  c_OrvexSmallEncoder_resetEncoder(nullptr, nullptr, 1);
  const auto sent = TestFrames::sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(Api::resetEncoder, 7));
  // No payload at all, whereas the reset of OrvexQuadEncoderJNI carries a motor index byte.
  EXPECT_EQ(sent[0].data, HalSim::Bytes{});
}
}  // namespace
