// A fixture for tests that run the real drivers against simulated controllers.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "sim/devices/OrvexSim.h"
#include "tests/support/Frames.h"

namespace DevicesTest {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

// Polls `condition` every 2 ms for up to `timeout`; whether it came true.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = 2000ms) {
  const auto end = HalSim::Clock::now() + timeout;
  while (!condition()) {
    if (HalSim::Clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The simulated platform reset; the robot enabled, so heartbeats say active.
class Enabled : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
  }

  // Waits for the first active heartbeat, before which speed commands are ignored.
  static void awaitHeartbeat(int deviceNumber) {
    ASSERT_TRUE(waitFor([&] { return OrvexSim::heartbeatActive(deviceNumber); }));
  }
};

}  // namespace DevicesTest
