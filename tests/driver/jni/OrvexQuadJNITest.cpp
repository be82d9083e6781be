// The entries of OrvexQuadJNI, called as the virtual machine calls them, on
// the simulated platform.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "com_brevant_frc_jni_OrvexQuadJNI.h"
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
constexpr auto c_OrvexQuad_configureMotor =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1configureMotor;
// JNI writes an underscore of a Java method name as _1, hence c_1OrvexQuad_1create in the exported
// name.
constexpr auto c_OrvexQuad_create = &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create;
constexpr auto c_OrvexQuad_destroy = &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1destroy;
constexpr auto c_OrvexQuad_disableMotor =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1disableMotor;
constexpr auto c_OrvexQuad_getControllerTemp =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getControllerTemp;
constexpr auto c_OrvexQuad_getCurrent =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getCurrent;
constexpr auto c_OrvexQuad_getFirmwareVersion =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFirmwareVersion;
constexpr auto c_OrvexQuad_getFrequency =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFrequency;
constexpr auto c_OrvexQuad_getHardwareVersion =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getHardwareVersion;
constexpr auto c_OrvexQuad_getID = &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getID;
constexpr auto c_OrvexQuad_getRPM = &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getRPM;
constexpr auto c_OrvexQuad_getSerialNumber =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getSerialNumber;
constexpr auto c_OrvexQuad_setMotorSpeed =
    &Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1setMotorSpeed;

// Shared helpers for calling the entries without a virtual machine. Tests that need a working
// controller start from opened(), while tests of the create itself call create() with their own
// numbers.
class OrvexQuadJNITest : public TestFrames::SimTest {
 protected:
  // Null stands in for the environment and the class, since create deals only in numbers.
  static jlong create(jint device, jint frequency, jboolean stop = JNI_FALSE, jint motor = 0) {
    return c_OrvexQuad_create(nullptr, nullptr, device, frequency, stop, motor);
  }
  // A controller at device number 7, frames and sleeps cleared.
  static jlong opened() {
    const jlong handle = create(7, 1000);
    // A successful create sends a frequency frame. Left in place, it would shift the counts and
    // the sent[0] indexes of the tests that follow.
    HalSim::clearSentFrames();
    return handle;
  }
};

// One create with everything it should cause. In a failing row the configuration stays empty and
// is not compared, because such a create must send nothing.
struct CreateRow {
  jint device;
  jint frequency;
  int opensDevice;  // 0: the create fails
  const char* line;
  // The payload is the motor index followed by the frequency, low byte first: motor 2 at 1000
  // (0x03E8) gives 2, 0xE8, 0x03.
  HalSim::Bytes configuration;
};

TEST_F(OrvexQuadJNITest, CreateNarrowsDeviceNumberAndFrequencyTo16BitsBeforeTheDriverTests) {
  // Ranges are tested on the narrowed values. 65537 becomes device 1 and passes, while 65600
  // becomes 64 and fails. Frequency 40000 becomes -25536 and is refused, but 85536 becomes 20000
  // (0x4E20), the highest value allowed.
  const CreateRow rows[] = {
      {65537, 1000, 1, "", {2, 0xE8, 0x03}},
      {64, 1000, 0, "Device ID out of range [1;63]\n", {}},
      {65600, 1000, 0, "Device ID out of range [1;63]\n", {}},  // 64 again
      {1, 40000, 0, "Motor frequency out of range [0;20000]\n", {}},
      {1, 85536, 1, "", {2, 0x20, 0x4E}},  // 20000
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.device << ", " << row.frequency);
    // The fixture is set up once for the whole table, so each row clears the simulator itself;
    // otherwise the opens and frames of earlier rows would be counted again.
    HalSim::reset();
    // Declared inside the loop so that the text holds the output of this row alone.
    CapturedStdout out;
    const jlong handle = create(row.device, row.frequency, JNI_FALSE, 2);
    EXPECT_EQ(out.text(), row.line);
    const auto opens = HalSim::opens();
    // A refused create must leave no trace: zero handle, no device opened and no frame sent.
    if (row.opensDevice == 0) {
      EXPECT_EQ(handle, 0);
      EXPECT_TRUE(opens.empty());
      EXPECT_TRUE(TestFrames::sentOnThisThread().empty());
      continue;
    }
    EXPECT_NE(handle, 0);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].deviceId, row.opensDevice);
    // A successful create also starts a heartbeat, which sends from its own thread. Taking only
    // this thread's frames keeps the count at exactly one.
    const auto sent = TestFrames::sentOnThisThread();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].identifier, id(Api::configureFrequency, row.opensDevice));
    EXPECT_EQ(sent[0].data, row.configuration);
  }
}

TEST_F(OrvexQuadJNITest, CreateReturnsTheHandleSignExtendedWhateverTheStopFlag) {
  // The value 2 is neither JNI_FALSE nor JNI_TRUE but still fits the byte of a jboolean.
  for (const jboolean stop : std::initializer_list<jboolean>{JNI_FALSE, JNI_TRUE, 2}) {
    // Set again for each create. A negative handle is needed here, as a positive one looks the
    // same with and without sign extension.
    HalSim::setNextHandle(-2147483647);
    // A jboolean is an unsigned char and would be printed as a character, so it is widened to int
    // for the message.
    EXPECT_EQ(create(5, 100, stop), -2147483647LL) << int{stop};
  }
  // Each create started its heartbeat even with a true stop flag.
  EXPECT_EQ(HalSim::opens().size(), 3u);
}

TEST_F(OrvexQuadJNITest, CreateGivesZeroWhenItsFailureLineThrows) {
  // Device 64 is out of range, so create has to print its failure line, and that write throws. The
  // object must outlive the call for this to happen.
  const ThrowingStdout throwing;
  EXPECT_EQ(create(64, 1000), 0);
}

TEST_F(OrvexQuadJNITest, DestroyReleasesTheLow32BitsOfTheHandle) {
  c_OrvexQuad_destroy(nullptr, nullptr, 4294967301LL);
  c_OrvexQuad_destroy(nullptr, nullptr, -2147483647LL);
  // The outer parentheses keep the comma inside the braces from being taken as a separator of
  // macro arguments.
  EXPECT_EQ(HalSim::releases(), (std::vector<std::int32_t>{5, -2147483647}));
}

TEST_F(OrvexQuadJNITest, CommandsCarryTheLow8BitsOfTheMotorIndex) {
  const jlong handle = opened();
  const struct {
    jint motor;
    std::uint8_t byte0;
  } rows[] = {{3, 3}, {260, 4}, {255, 0xFF}, {-1, 0xFF}, {-256, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.motor);
    // Each row sends three frames, so without this the indexes 0 to 2 would keep pointing at the
    // first row's frames.
    HalSim::clearSentFrames();
    c_OrvexQuad_disableMotor(nullptr, nullptr, handle, row.motor);
    c_OrvexQuad_setMotorSpeed(nullptr, nullptr, handle, row.motor, 0.5);
    // The frequency comes before the motor here, while setMotorSpeed takes the motor first. Both
    // are integers, so swapping them would still compile.
    c_OrvexQuad_configureMotor(nullptr, nullptr, handle, 300, row.motor);
    const auto sent = TestFrames::sentOnThisThread();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].identifier, id(Api::disableMotor, 7));
    EXPECT_EQ(sent[0].data, (HalSim::Bytes{row.byte0}));
    EXPECT_EQ(sent[1].identifier, id(Api::setMotorSpeed, 7));
    // The speed travels as a whole percentage, 0.5 becoming 50. The last two bytes give the
    // direction: 1, 0 for this positive speed.
    EXPECT_EQ(sent[1].data, (HalSim::Bytes{row.byte0, 50, 1, 0}));
    EXPECT_EQ(sent[2].identifier, id(Api::configureFrequency, 7));
    // 300 is 0x012C, sent low byte first.
    EXPECT_EQ(sent[2].data, (HalSim::Bytes{row.byte0, 0x2C, 0x01}));
  }
}

TEST_F(OrvexQuadJNITest, QueriesReturnTheDriversNumbersUnchanged) {
  const jlong handle = opened();
  // Removes the real waiting from the driver's pauses for as long as this object lives, so it must
  // be created before the first query.
  const Sleeps::Instant instant;
  CapturedStdout out;
  // The replies are put in place first because each query blocks until it has its answer or gives
  // up.
  TestFrames::reply(Api::deviceNumberReply, 7, {7});
  TestFrames::reply(Api::frequencyReply, 7, {250});
  // The second byte counts hundredths: {3, 25} is 3.25, and {41, 5} below is 41.05 rather than
  // 41.5.
  TestFrames::reply(Api::currentReply, 7, {3, 25});
  TestFrames::reply(Api::temperatureReply, 7, {41, 5});
  TestFrames::reply(Api::speedReply, 7, {0x10, 0x27});
  EXPECT_EQ(c_OrvexQuad_getID(nullptr, nullptr, handle), 7);
  EXPECT_EQ(c_OrvexQuad_getFrequency(nullptr, nullptr, handle), 250);
  EXPECT_DOUBLE_EQ(c_OrvexQuad_getCurrent(nullptr, nullptr, handle, 258), 3.25);
  EXPECT_DOUBLE_EQ(c_OrvexQuad_getControllerTemp(nullptr, nullptr, handle), 41.05);
  EXPECT_DOUBLE_EQ(c_OrvexQuad_getRPM(nullptr, nullptr, handle, 1), 10000.0);
  // The driver reports an unanswered query on stdout, so empty output confirms that every reply
  // was found.
  EXPECT_EQ(out.text(), "");
  const auto sent = TestFrames::sentOnThisThread();
  // Each query sends one frame, in call order, which puts the current query at index 2 and the
  // speed query at index 4.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[2].data, (HalSim::Bytes{2}));  // motor 258 arrived as 2
  EXPECT_EQ(sent[4].data, (HalSim::Bytes{1}));
}

TEST_F(OrvexQuadJNITest, TextsBecomeJavaStrings) {
  const jlong handle = opened();
  const Sleeps::Instant instant;
  FakeJniEnv env;
  TestFrames::reply(Api::firmwareReply, 7, {1, 2, 3});
  TestFrames::reply(Api::hardwareReply, 7, {1, 4});
  // Each part of the serial number is read low byte first and printed as eight hexadecimal digits:
  // 78 56 34 12 gives 12345678. The single byte of the third reply is padded to 00000001.
  TestFrames::reply(Api::serialReply1, 7, {0x78, 0x56, 0x34, 0x12});
  TestFrames::reply(Api::serialReply2, 7, {0xEF, 0xCD, 0xAB, 0x00});
  TestFrames::reply(Api::serialReply3, 7, {0x01});
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexQuad_getFirmwareVersion(env.get(), nullptr, handle)),
            "Firmware Version: [1.2.3]");
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexQuad_getHardwareVersion(env.get(), nullptr, handle)),
            "Hardware: Orvex Quad, Version: 4");
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexQuad_getSerialNumber(env.get(), nullptr, handle)),
            "12345678-00ABCDEF-00000001");
  // Nothing answers: the texts the driver builds from zeros.
  CapturedStdout out;
  // The first firmware query used up its reply, so this second one finds none.
  EXPECT_EQ(FakeJniEnv::textOf(c_OrvexQuad_getFirmwareVersion(env.get(), nullptr, handle)),
            "Firmware Version: [0.0.0]");
  EXPECT_EQ(out.text(), "Firmware version could not be obtained\n");
  // Three answered texts and one built from zeros: the unanswered query still asks the environment
  // for a string.
  EXPECT_EQ(env.requests(), 4);
}

TEST_F(OrvexQuadJNITest, ATextThatCannotBeMadeGivesNull) {
  const jlong handle = opened();
  const Sleeps::Instant instant;
  FakeJniEnv env;
  const CapturedStdout out;
  // The refusal covers only the making of the Java string; the driver has already built its text
  // by then.
  env.refuseNextString();
  EXPECT_EQ(c_OrvexQuad_getSerialNumber(env.get(), nullptr, handle), nullptr);
  // The driver throws while building the text (its error line cannot be
  // written): nothing reaches the caller.
  const ThrowingStdout throwing;
  EXPECT_EQ(c_OrvexQuad_getHardwareVersion(env.get(), nullptr, handle), nullptr);
  // Only the refused request counts. The second call threw before it reached the environment.
  EXPECT_EQ(env.requests(), 1);
}
}  // namespace
