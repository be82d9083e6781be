// The robot's enabled state as the device library sets it: through the
// platform's Driver Station simulation, so that the platform's enabled
// state, which the driver's heartbeat asks for, follows it.
#include <gtest/gtest.h>

#include "platform/HalSimShared.h"
#include "platform/Platform.h"
#include "sim/devices/OrvexSim.h"
#include "tests/support/devices/Devices.h"

namespace {

using TestDevices::DeviceTest;

TEST_F(DeviceTest, RobotEnabledIsThePlatformsEnabledState) {
  EXPECT_FALSE(Platform::robotEnabled());
  OrvexSim::setRobotEnabled(true);
  EXPECT_EQ(HALSIM_GetDriverStationEnabled(), 1);
  EXPECT_TRUE(Platform::robotEnabled());
  OrvexSim::setRobotEnabled(false);
  EXPECT_EQ(HALSIM_GetDriverStationEnabled(), 0);
  EXPECT_FALSE(Platform::robotEnabled());
}

}  // namespace
