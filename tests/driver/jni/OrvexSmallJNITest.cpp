// The entries of OrvexSmallJNI on the simulated platform. Each query here
// pauses instantly; the driver's 0.1 s pause is the link's business.
#include <gtest/gtest.h>


#include "com_brevant_frc_jni_OrvexSmallJNI.h"
#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "tests/support/jni/FakeJniEnv.h"
#include "tests/support/ThrowingStdout.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace Api = Orvex::Api;
using TestFrames::id;

namespace {

// The entry functions, by the names of their Java methods.
constexpr auto c_OrvexSmall_configureMotor =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1configureMotor;
constexpr auto c_OrvexSmall_create = &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1create;
constexpr auto c_OrvexSmall_destroy =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1destroy;
constexpr auto c_OrvexSmall_disableMotor =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1disableMotor;
constexpr auto c_OrvexSmall_getCurrent =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getCurrent;
constexpr auto c_OrvexSmall_getFirmwareVersion =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getFirmwareVersion;
constexpr auto c_OrvexSmall_getFrequency =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getFrequency;
constexpr auto c_OrvexSmall_getHardwareVersion =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getHardwareVersion;
constexpr auto c_OrvexSmall_getID = &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getID;
constexpr auto c_OrvexSmall_getSerialNumber =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getSerialNumber;
constexpr auto c_OrvexSmall_setMotorSpeed =
    &Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1setMotorSpeed;

// The same helpers as for the four-channel entries, but without a motor index, which these entries
// do not take.
class OrvexSmallJNITest : public TestFrames::SimTest {
 protected:
  static jlong create(jint device, jint frequency, jboolean stop = JNI_FALSE) {
    return c_OrvexSmall_create(nullptr, nullptr, device, frequency, stop);
  }
  static jlong opened() {
    // A successful create prints a line. The capture swallows it and ends on return, so a test
    // that captures output afterwards starts with empty text.
    const CapturedStdout quiet;
    const jlong handle = create(7, 1000);
    HalSim::clearSentFrames();
    return handle;
  }
};

TEST_F(OrvexSmallJNITest, CreateNarrowsDeviceNumberAndFrequencyTo16Bits) {
  {
    // The inner block ends this capture before the next one begins, so each sees only its own
    // lines.
    CapturedStdout out;
    HalSim::setNextHandle(-2147483647);
    // 65537 narrows to device 1 and 85536 to 20000, the top of the range. The stop flag is true,
    // yet the device is opened and its handle returned.
    EXPECT_EQ(create(65537, 85536, JNI_TRUE), -2147483647LL);
    EXPECT_EQ(out.text(), "Orvex Initialized\n");
    ASSERT_EQ(HalSim::opens().size(), 1u);
    EXPECT_EQ(HalSim::opens()[0].deviceId, 1);
    const auto sent = TestFrames::sentOnThisThread();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].identifier, id(Api::configureFrequency, 1));
    // The leading byte is always 0 in this test's frames, in the place where OrvexQuadJNI sends
    // the motor index. The frequency 0x4E20 follows, low byte first.
    EXPECT_EQ(sent[0].data, (HalSim::Bytes{0, 0x20, 0x4E}));  // 20000
  }
  CapturedStdout out;
  // 40000 becomes -25536 after narrowing and fails the lower limit, not the upper one.
  EXPECT_EQ(create(1, 40000), 0);
  EXPECT_EQ(create(0, 1000), 0);
  EXPECT_EQ(out.text(), "Motor frequency out of range [0;20000]\nDevice ID out of range [1;63]\n");
  // Still the single open from the block above: both refusals happened before any device was
  // opened.
  EXPECT_EQ(HalSim::opens().size(), 1u);
}

TEST_F(OrvexSmallJNITest, CreateGivesZeroWhenNoLineCanBeWritten) {
  const ThrowingStdout throwing;
  // Opened, but neither "Orvex Initialized" nor the failure line goes out.
  EXPECT_EQ(create(3, 1000), 0);
  // 64 is one past the last valid number, so here it is the range message that cannot be written.
  EXPECT_EQ(create(64, 1000), 0);
}

TEST_F(OrvexSmallJNITest, DestroyReleasesTheLow32BitsOfTheHandle) {
  // 4294967301 is 2^32 + 5.
  c_OrvexSmall_destroy(nullptr, nullptr, 4294967301LL);
  EXPECT_EQ(HalSim::releases(), (std::vector<std::int32_t>{5}));
}

TEST_F(OrvexSmallJNITest, CommandsAndQueriesReachTheStoredDeviceNumber) {
  // The create also stores device number 7, and it is this number that addresses the frames below.
  const jlong handle = opened();
  const Sleeps::Instant instant;
  c_OrvexSmall_configureMotor(nullptr, nullptr, handle, 300);
  // A negative speed keeps its size in the percentage byte and swaps the direction bytes: -0.25 is
  // sent as 25, 0, 1.
  c_OrvexSmall_setMotorSpeed(nullptr, nullptr, handle, -0.25);
  c_OrvexSmall_disableMotor(nullptr, nullptr, handle);
  TestFrames::reply(Api::deviceNumberReply, 7, {7});
  TestFrames::reply(Api::frequencyReply, 7, {44});
  // The expected 5.0 is the sum 3 + 2. The same two bytes are not read as a whole part and
  // hundredths, as OrvexQuadJNI does.
  TestFrames::reply(Api::currentReply, 7, {3, 2});
  EXPECT_EQ(c_OrvexSmall_getID(nullptr, nullptr, handle), 7);
  EXPECT_EQ(c_OrvexSmall_getFrequency(nullptr, nullptr, handle), 44);
  EXPECT_DOUBLE_EQ(c_OrvexSmall_getCurrent(nullptr, nullptr, handle), 5.0);
  const auto sent = TestFrames::sentOnThisThread();
  // Three commands followed by three queries, one frame each.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].identifier, id(Api::configureFrequency, 7));
  EXPECT_EQ(sent[0].data, (HalSim::Bytes{0, 0x2C, 0x01}));
  EXPECT_EQ(sent[1].identifier, id(Api::setMotorSpeed, 7));
  EXPECT_EQ(sent[1].data, (HalSim::Bytes{0, 25, 0, 1}));
  EXPECT_EQ(sent[2].identifier, id(Api::disableMotor, 7));
}

TEST_F(OrvexSmallJNITest, TextsBecomeJavaStrings) {
  const jlong handle = opened();
  const Sleeps::Instant instant;
  FakeJniEnv env;
  TestFrames::reply(Api::firmwareReply, 7, {2, 0, 9});
  // Only the first of the three serial replies is supplied, and the missing parts are shown as
  // zeros.
  TestFrames::reply(Api::serialReply1, 7, {0x01});
  // Must start after opened(), which has a capture of its own.
  CapturedStdout out;
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexSmall_getFirmwareVersion(env.get(), nullptr, handle)),
            "Firmware Version: [2.0.9]");
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexSmall_getHardwareVersion(env.get(), nullptr, handle)),
            "Hardware: Orvex Small, Version: 0");
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexSmall_getSerialNumber(env.get(), nullptr, handle)),
            "00000001-00000000-00000000");
  // The hardware query is the only one reported as failed; the two missing serial replies print
  // nothing.
  EXPECT_EQ(out.text(), "Hardware version could not be obtained\n");
  env.refuseNextString();
  // No firmware reply is left by now, but that alone would still give a text, as a missing
  // hardware reply did above. The null comes from the refused string.
  EXPECT_EQ(c_OrvexSmall_getFirmwareVersion(env.get(), nullptr, handle), nullptr);
}
}  // namespace
