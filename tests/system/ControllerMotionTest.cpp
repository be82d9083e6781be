// Speed commands driving the simulated motors, their encoders, the periodic
// encoder frames and the controllers' watchdog, through the real drivers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Platform.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "tests/support/devices/Devices.h"

namespace Devices = OrvexSim;
using namespace TestDevices;

namespace {

// Encoder ticks per second at a command, once the motor has settled.
double ticksPerSecond(double command) {
  return command * Devices::kFreeSpeedRpm / 60.0 * Devices::kTicksPerRevolution;
}

// The current of a motor started from rest at |command|, `elapsed` later: the
// least it can draw until then, as the current falls while the motor speeds up.
double leastCurrent(double command, HalSim::Clock::duration elapsed) {
  const double left =
      std::exp(-Seconds(elapsed).count() / Seconds(Devices::kMotorTimeConstant).count());
  return Devices::kStallCurrent * command * left + Devices::kFreeCurrent * command * (1.0 - left);
}

// Long enough for the motor to reach 95% of its speed.
constexpr auto kSettle = 3 * Devices::kMotorTimeConstant;

double quadDistance(std::int32_t handle, signed char channel) {
  double distance = 0;
  return OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(handle, channel, 1.0, 0,
                                                                    distance);
}

}  // namespace

// The encoder counts at the commanded speed (within 20%, as the periodic
// frames are up to 20 ms old), and only on the channel commanded.
TEST_F(Enabled, QuadEncoderDistanceGrowsAtTheCommandedSpeed) {
  ASSERT_TRUE(Devices::addQuad(3));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(3, 0, stop, 0);
  awaitHeartbeat(3);
  const auto commanded = HalSim::Clock::now();
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 1, -0.5);
  EXPECT_EQ(Devices::command(3, 1), -0.5);
  // Accelerating takes current, more the sooner it is read: at least what the
  // motor model draws as late as the reply can have been made.
  const double accelerating = OrvexQuadJNI::c_OrvexQuad_getCurrent(handle, 1);
  EXPECT_GE(accelerating, leastCurrent(0.5, HalSim::Clock::now() - commanded) - 0.02);
  // The speed reads positive whatever the direction.
  std::this_thread::sleep_for(kSettle);
  EXPECT_NEAR(OrvexQuadJNI::c_OrvexQuad_getRPM(handle, 1), 2500, 2500 * 0.1);

  const auto start = HalSim::Clock::now();
  const double first = quadDistance(handle, 1);
  std::this_thread::sleep_for(500ms);
  const double second = quadDistance(handle, 1);
  const double seconds = Seconds(HalSim::Clock::now() - start).count();
  EXPECT_NEAR((second - first) / seconds, ticksPerSecond(-0.5), ticksPerSecond(0.5) * 0.2);
  EXPECT_EQ(quadDistance(handle, 0), 0.0);
  EXPECT_EQ(Devices::encoderCount(3, 2), 0);
}

TEST_F(Enabled, SmallEncoderDistanceGrowsAtTheCommandedSpeed) {
  ASSERT_TRUE(Devices::addSmall(4));
  bool stop = true;
  const std::int32_t handle = OrvexSmallJNI::c_OrvexSmall_create(4, 0, stop);
  awaitHeartbeat(4);
  OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(handle, 0.25);
  std::this_thread::sleep_for(kSettle);
  // In revolutions; each query answers with the count when it was asked.
  const double perTick = 1.0 / Devices::kTicksPerRevolution;
  double distance = 0;
  const auto start = HalSim::Clock::now();
  const double first =
      OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(handle, perTick, 0, distance);
  std::this_thread::sleep_for(300ms);
  const auto end = HalSim::Clock::now();
  const double second =
      OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(handle, perTick, 0, distance);
  const double rate = (second - first) / Seconds(end - start).count();
  EXPECT_NEAR(rate, 0.25 * Devices::kFreeSpeedRpm / 60.0, 0.25 * Devices::kFreeSpeedRpm / 60.0 * 0.2);
  EXPECT_EQ(distance, second);
  // At speed the current is what turning the motor costs.
  EXPECT_NEAR(OrvexSmallJNI::c_OrvexSmall_getCurrent(handle), 0.25 * Devices::kFreeCurrent, 1.0);
}

// Each frame carries the count at its time, so a moving channel's latest
// frame changes with every frame sent: about 20 in 400 ms.
TEST_F(Enabled, QuadSendsEncoderFramesEvery20Ms) {
  ASSERT_TRUE(Devices::addQuad(2));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(2, 0, stop, 0);
  const std::int32_t other =
      Platform::openDevice(Platform::kBus, Orvex::kManufacturer, 9, Orvex::kDeviceType);
  awaitHeartbeat(2);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 3, 1.0);
  std::set<double> seen;
  const auto end = HalSim::Clock::now() + 400ms;
  while (HalSim::Clock::now() < end) {
    seen.insert(quadDistance(handle, 3));
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_GE(seen.size(), 8u);
  EXPECT_LE(seen.size(), 24u);
  EXPECT_EQ(quadDistance(other, 3), 0.0);  // a handle of another device number
}

// With the robot disabled the heartbeat says "not active", and the watchdog
// stops the motors; commands are ignored until the active heartbeat returns.
TEST_F(Enabled, WatchdogStopsMotorsUntilTheNextSpeedCommand) {
  HalSim::setSystemActive(HalSim::SystemActive::Inactive);
  ASSERT_TRUE(Devices::addQuad(3));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(3, 0, stop, 0);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 1.0);
  EXPECT_EQ(Devices::command(3, 0), 0.0);  // no active heartbeat yet

  HalSim::setSystemActive(HalSim::SystemActive::Active);
  awaitHeartbeat(3);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 1.0);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 2, 0.3);
  EXPECT_EQ(Devices::command(3, 0), 1.0);

  HalSim::setSystemActive(HalSim::SystemActive::Inactive);
  const auto disabled = HalSim::Clock::now();
  ASSERT_TRUE(waitFor([] { return Devices::command(3, 0) == 0.0; }));
  // The last active beat came at most one heartbeat period before.
  EXPECT_GE(HalSim::Clock::now() - disabled, Devices::kWatchdogTimeout - 150ms);
  EXPECT_EQ(Devices::command(3, 2), 0.0);
  EXPECT_FALSE(Devices::heartbeatActive(3));
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 1.0);
  EXPECT_EQ(Devices::command(3, 0), 0.0);

  HalSim::setSystemActive(HalSim::SystemActive::Active);
  awaitHeartbeat(3);
  EXPECT_EQ(Devices::command(3, 0), 0.0);  // the beat alone does not restart it
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);
  EXPECT_EQ(Devices::command(3, 0), 0.5);
  EXPECT_EQ(Devices::command(3, 2), 0.0);
}

TEST_F(Enabled, DisableStopsOneChannel) {
  ASSERT_TRUE(Devices::addQuad(3));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(3, 0, stop, 0);
  awaitHeartbeat(3);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 0.7);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 1, 0.7);
  OrvexQuadJNI::c_OrvexQuad_disableMotor(handle, 1);
  EXPECT_EQ(Devices::command(3, 0), 0.7);
  EXPECT_EQ(Devices::command(3, 1), 0.0);
}

TEST_F(Enabled, ResetClearsOnlyTheChannelNamed) {
  ASSERT_TRUE(Devices::addQuad(3));
  ASSERT_TRUE(Devices::addSmall(4));
  bool stop = true;
  const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(3, 0, stop, 0);
  const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(4, 0, stop);
  Devices::setEncoderCount(3, 1, 777);
  Devices::setEncoderCount(3, 2, -5000);
  Devices::setEncoderCount(4, 0, 123456);
  ASSERT_TRUE(waitFor([&] { return quadDistance(quad, 2) == -5000.0; }));
  double distance = 0;
  EXPECT_EQ(OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(small, 0.5, 0, distance),
            61728.0);

  OrvexQuadEncoderJNI::c_OrvexQuadEncoder_resetEncoder(quad, 2);
  OrvexSmallEncoderJNI::c_OrvexSmallEncoder_resetEncoder(small);
  EXPECT_EQ(Devices::encoderCount(3, 2), 0);
  EXPECT_TRUE(waitFor([&] { return quadDistance(quad, 2) == 0.0; }));
  EXPECT_EQ(quadDistance(quad, 1), 777.0);
  EXPECT_EQ(OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(small, 0.5, 0, distance),
            0.0);
}
