// Every query of both drivers, answered by simulated controllers from their state.
#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "tests/support/devices/Devices.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace Devices = OrvexSim;
using TestDevices::DeviceTest;

// The controller's state is set directly and read back through the driver, so each expected string
// checks the reply's encoding and the driver's decoding together.
TEST_F(DeviceTest, QuadAnswersIdentityAndFrequencyFromItsState) {
  ASSERT_TRUE(Devices::addQuad(7));
  Devices::setFirmwareVersion(7, 2, 5, 19);
  Devices::setHardwareVersion(7, 3);
  // Three words of distinct values show their order. Each prints as eight hex digits, so 0xABCD
  // becomes 0000ABCD.
  Devices::setSerialNumber(7, 0xABCD, 0x12345678, 0xDEADBEEF);
  CapturedStdout out;
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(7, 1000, stop, 1);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(Devices::frequency(7), 1000);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getID(handle), 7);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFrequency(handle), 1000 & 0xFF);  // low byte only
  // The frequency is read back without a channel although channel 2 is configured here. 300 & 0xFF
  // is 44, where 1000 gave 232, so a stale value would show.
  OrvexQuadJNI::c_OrvexQuad_configureMotor(handle, 300, 2);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFrequency(handle), 300 & 0xFF);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(handle), "Firmware Version: [2.5.19]");
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getHardwareVersion(handle), "Hardware: Orvex Quad, Version: 3");
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getSerialNumber(handle), "0000ABCD-12345678-DEADBEEF");
  EXPECT_EQ(out.text(), "");
}

// Only the hardware version is set, so the firmware version and serial number are the simulated
// controller's defaults. The serial ends in the device number: 63 is 0x3F.
TEST_F(DeviceTest, SmallAnswersIdentityAndFrequencyFromItsState) {
  ASSERT_TRUE(Devices::addSmall(63));
  Devices::setHardwareVersion(63, 4);
  // Capturing starts before the create because this model's create prints a line, which the last
  // check expects. The four-channel create prints none.
  CapturedStdout out;
  bool stop = true;
  const std::int32_t handle = OrvexSmallJNI::c_OrvexSmall_create(63, 20000, stop);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(OrvexSmallJNI::c_OrvexSmall_getID(handle), 63);
  EXPECT_EQ(OrvexSmallJNI::c_OrvexSmall_getFrequency(handle), 20000 & 0xFF);
  EXPECT_EQ(OrvexSmallJNI::c_OrvexSmall_getFirmwareVersion(handle), "Firmware Version: [1.0.0]");
  EXPECT_EQ(OrvexSmallJNI::c_OrvexSmall_getHardwareVersion(handle), "Hardware: Orvex Small, Version: 4");
  EXPECT_EQ(OrvexSmallJNI::c_OrvexSmall_getSerialNumber(handle), "00000000-00000000-0000003F");
  EXPECT_EQ(out.text(), "Orvex Initialized\n");
}

// Readings set on the controller come back through each driver's decoding:
// hundredths on the four-channel model, whole amps on the single-channel one.
TEST_F(DeviceTest, TelemetryReadingsSurviveEachModelsEncoding) {
  ASSERT_TRUE(Devices::addQuad(2));
  ASSERT_TRUE(Devices::addSmall(3));
  bool stop = true;
  const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(2, 0, stop, 0);
  const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(3, 0, stop);
  // Started after the creates, so that the small model's start-up line stays out of the text
  // checked at the end.
  CapturedStdout out;
  struct Row {
    double set;
    double quadReads;
    double smallReads;
  };
  // The four-channel reading stops at 255.99, 255 whole amps and 99 hundredths, while the
  // single-channel one still carries 300. 254.99 shows that the whole amps are rounded, not cut
  // off. A negative setting reads 0 on both.
  for (const Row row : {Row{12.34, 12.34, 12}, Row{0.0, 0.0, 0}, Row{254.99, 254.99, 255},
                        Row{300.0, 255.99, 300}, Row{-4.0, 0.0, 0}}) {
    SCOPED_TRACE(row.set);
    Devices::setCurrentOverride(2, 3, row.set);
    Devices::setCurrentOverride(3, 0, row.set);
    EXPECT_NEAR(OrvexQuadJNI::c_OrvexQuad_getCurrent(quad, 3), row.quadReads, 1e-9);
    EXPECT_NEAR(OrvexSmallJNI::c_OrvexSmall_getCurrent(small), row.smallReads, 1e-9);
  }
  Devices::setTemperature(2, 41.27);
  EXPECT_NEAR(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(quad), 41.27, 1e-9);
  Devices::setRpmOverride(2, 1, 1234.4);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(quad, 1), 1234);
  // Far above what the reply can hold: the reading stops at 65535, the largest 16-bit value,
  // instead of wrapping.
  Devices::setRpmOverride(2, 1, 1e9);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(quad, 1), 65535);
  Devices::clearRpmOverride(2, 1);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(quad, 1), 0);  // the motor is at rest
  Devices::clearCurrentOverride(2, 3);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getCurrent(quad, 3), 0.0);
  // A failed query also returns 0 but prints a line, so the empty output proves that the zeros
  // above were real answers.
  EXPECT_EQ(out.text(), "");
}

// A controller stays silent on requests its model does not serve, on
// channels it lacks, and where no controller sits.
TEST_F(DeviceTest, UnservedRequestsGoUnanswered) {
  ASSERT_TRUE(Devices::addSmall(4));
  ASSERT_TRUE(Devices::addQuad(5));
  bool stop = true;
  // Each handle is opened with the driver of the other model, so its requests reach a controller
  // that does not serve them.
  const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(4, 0, stop, 0);  // a small one
  const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(5, 0, stop);  // a quad one
  CapturedStdout out;
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(quad), 0.0);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(quad, 0), 0.0);
  double distance = -1;
  EXPECT_EQ(OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(small, 1.0, 0, distance), 0.0);
  Devices::remove(4);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getID(quad), 0);
  // The handle made for number 4 now reaches the new controller there. Its channels are 0 to 3, so
  // channel 4 is the first it lacks.
  ASSERT_TRUE(Devices::addQuad(4));
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getCurrent(quad, 4), 0.0);
  // One line per failed query, in call order; the returned 0 alone would not tell a missing reply
  // from a reading.
  EXPECT_EQ(out.text(),
            "Controller temp could not be obtained\n"
            "RPM could not be obtained\n"
            "Encoder distance could not be obtained\n"
            "Device ID could not be obtained\n"
            "Motor current could not be obtained for motor: 4\n");
}

TEST_F(DeviceTest, ScriptedRepliesComeBeforeTheControllersAnswer) {
  ASSERT_TRUE(Devices::addQuad(6));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(6, 0, stop, 0);
  // Queued before any request, this reply is used up by the first query; the second gets the
  // controller's own number.
  TestFrames::reply(Orvex::Api::deviceNumberReply, 6, {42});
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getID(handle), 42);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getID(handle), 6);
}

// The reply is sent a little after the request, so a receive that does not
// wait finds nothing; the stale reply is then overtaken by the next one.
TEST_F(DeviceTest, RepliesArriveAfterTheControllersDelay) {
  ASSERT_TRUE(Devices::addQuad(8));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(8, 0, stop, 0);
  CapturedStdout out;
  {
    // Takes the pauses out of the driver's wait for a reply, within this block only; the later
    // query waits as usual.
    Sleeps::Instant instant;
    Devices::setTemperature(8, 30.0);
    // Under qemu the pause-less receive may still come after the delay.
    const double early = OrvexQuadJNI::c_OrvexQuad_getControllerTemp(handle);
    // Any value but the failure's 0 means the reply came in time, so there is no delay to observe
    // and the test skips.
    if (early != 0.0) GTEST_SKIP() << "too slow to see the reply delay";
  }
  // Differs from the earlier 30.0, so a late reply to the first request cannot pass for the answer
  // to the second.
  Devices::setTemperature(8, 31.5);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(handle), 31.5);
  EXPECT_EQ(out.text(), "Controller temp could not be obtained\n");
}
