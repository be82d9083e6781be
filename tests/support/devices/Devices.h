// Simulated devices (simulation/devices/, libOrvexSim.so) placed on the stand-in:
// fixtures for the device library's own suites (tests/simulation/devices) and for
// the driver run against the devices (tests/system).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "simulation/devices/OrvexSim.h"
#include "tests/support/platform/Frames.h"

namespace TestDevices {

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

// A clean stand-in with no simulated device on it, and the wire unmodelled:
// these suites show what crosses it, not when (tests/simulation/devices has the
// wire's own). Frames cross the moment they are sent, a reply is on the bus
// exactly its model's pause after its request, and the driver, whose pause
// is at least that long, finds it on the platform's real-time clock however
// many of its threads share the bus.
class DeviceTest : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    OrvexSim::removeAll();
    OrvexSim::setWireModelled(false);
  }
};

// As DeviceTest, with the simulated sensor board on the bus, its inputs at 0 V.
class BoardTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    OrvexSim::setBoardConnected(true);
  }
};

// As DeviceTest, the robot enabled, so heartbeats say active.
class Enabled : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
  }

  // Waits for the first active heartbeat, before which speed commands are ignored.
  static void awaitHeartbeat(int deviceNumber) {
    ASSERT_TRUE(waitFor([&] { return OrvexSim::heartbeatActive(deviceNumber); }));
  }
};

}  // namespace TestDevices
