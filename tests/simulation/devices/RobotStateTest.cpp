// Enabling and disabling the robot through the device library, as
// RobotSim.setEnabled does in a team's unit test: the driver's enabled query
// sees it at once, on either generation, with no robot loop to refresh the
// platform's Driver Station state (WPILib's 2027 simulation, like the
// stand-in, answers from a copy that only a refresh updates).
#include <gtest/gtest.h>

#include "platform/HalSimCallbacks.h"
#include "platform/Platform.h"
#include "simulation/devices/OrvexSim.h"
#include "tests/support/devices/Devices.h"

namespace {

using RobotState = TestDevices::DeviceTest;

TEST_F(RobotState, AnEnableOrDisableReachesTheEnabledQueryAtOnce) {
  OrvexSim::setRobotEnabled(true);
  EXPECT_TRUE(Platform::robotEnabled());
  OrvexSim::setRobotEnabled(false);
  EXPECT_FALSE(Platform::robotEnabled());
  OrvexSim::setRobotEnabled(true);
  EXPECT_TRUE(Platform::robotEnabled());
}

#if ORVEX_PLATFORM == 2027
// A 2027 framework runs a mode's code only in a robot mode: an enable without
// one gives teleoperated; a mode already set stays.
TEST_F(RobotState, AnEnableGivesTeleoperatedWhenNoModeIsSet) {
  HALSIM_SetDriverStationRobotMode(HAL_ROBOT_MODE_UNKNOWN);
  OrvexSim::setRobotEnabled(true);
  EXPECT_EQ(HALSIM_GetDriverStationRobotMode(), HAL_ROBOT_MODE_TELEOPERATED);
  OrvexSim::setRobotEnabled(false);
  HALSIM_SetDriverStationRobotMode(HAL_ROBOT_MODE_AUTONOMOUS);
  OrvexSim::setRobotEnabled(true);
  EXPECT_EQ(HALSIM_GetDriverStationRobotMode(), HAL_ROBOT_MODE_AUTONOMOUS);
}
#endif

}  // namespace
