// The simulated robot state behind the platform's enabled state.
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSimShared.h"
#include "platform/Platform.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/Frames.h"

namespace {

class SystemSim : public TestFrames::SimTest {};

std::vector<bool> answers(int calls) {
  std::vector<bool> active;
  for (int i = 0; i < calls; ++i) {
    active.push_back(Platform::robotEnabled());
  }
  return active;
}

void recordEnabled(const char* name, void* param, const HAL_Value* value) {
  EXPECT_STREQ(name, "Enabled");
  EXPECT_EQ(value->type, HAL_BOOLEAN);
  static_cast<std::vector<bool>*>(param)->push_back(value->data.v_boolean != 0);
}

// The Driver Station's enabled flag, as the simulation GUI or a test sets it:
// its callbacks are told of each change once. (What the driver's enabled
// query answers from it is each generation's: CanSim2026Test, CanSim2027Test.)
TEST_F(SystemSim, DriverStationEnabledFlagTellsItsCallbacksOfEachChange) {
  std::vector<bool> told;
  const std::int32_t uid = HALSIM_RegisterDriverStationEnabledCallback(recordEnabled, &told, 1);
  EXPECT_GE(uid, 1);
  HALSIM_SetDriverStationEnabled(1);
  EXPECT_EQ(HALSIM_GetDriverStationEnabled(), 1);
  HALSIM_SetDriverStationEnabled(1);
  HALSIM_SetDriverStationEnabled(0);
  EXPECT_EQ(HALSIM_GetDriverStationEnabled(), 0);
  HALSIM_CancelDriverStationEnabledCallback(uid);
  HALSIM_SetDriverStationEnabled(1);
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

TEST_F(SystemSim, InactiveUntilSetOtherwise) {
  EXPECT_EQ(answers(3), (std::vector<bool>{false, false, false}));
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  EXPECT_EQ(answers(3), (std::vector<bool>{true, true, true}));
  HalSim::setSystemActive(HalSim::SystemActive::Inactive);
  EXPECT_EQ(answers(2), (std::vector<bool>{false, false}));
}

// The heartbeat's double check: each thread's first look of a pair sees an
// active system, its second an inactive one, whatever other threads do.
TEST_F(SystemSim, ActiveThenInactivePairsCallsPerThread) {
  HalSim::setSystemActive(HalSim::SystemActive::ActiveThenInactive);
  EXPECT_EQ(answers(1), (std::vector<bool>{true}));
  std::vector<bool> other;
  std::thread([&] { other = answers(4); }).join();
  EXPECT_EQ(other, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(answers(3), (std::vector<bool>{false, true, false}));
}

}  // namespace
