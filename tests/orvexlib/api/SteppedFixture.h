// The C functions on the stand-in platform with its timing paused and
// stepped 20 ms a cycle, as a team's unit test runs a robot loop: the bus
// thread sleeps on the platform's notifier, so every step runs exactly the
// bus work of that time, and a run gives the same readings every time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "orvex/OrvexLib.h"
#include "platform/HalSimTiming.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace ApiTest {

using Micros = std::int64_t;
constexpr Micros kCycle = 20'000;

class Stepped : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::reset();
    OrvexSim::removeAll();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
    HALSIM_PauseTiming();
  }
  void TearDown() override {
    for (OrvexLib_Handle handle : opened_) OrvexLib_close(handle);
    HalSim::reset();  // timing resumed
    OrvexSim::removeAll();
  }

  OrvexLib_Handle open(OrvexLib_Status (*opener)(std::int32_t, OrvexLib_Handle*), int number) {
    OrvexLib_Handle handle = 0;
    EXPECT_EQ(opener(number, &handle), ORVEXLIB_OK);
    opened_.push_back(handle);
    return handle;
  }

  // Runs the robot loop for `cycles`: `each` (reads, commands) then a step.
  void cycles(int count, const std::function<void()>& each) {
    for (int i = 0; i < count; ++i) {
      each();
      HALSIM_StepTiming(kCycle);
    }
  }

  // The heartbeats sent to `number` since `from` (platform clock), in time order.
  static std::vector<Micros> beatsTo(int number, Micros from) {
    std::vector<Micros> times;
    for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
      if (frame.status != 0 || frame.platformMicros < static_cast<std::uint64_t>(from)) continue;
      if (frame.identifier == Orvex::identifierOf(Orvex::Api::heartbeatActive, number)) {
        times.push_back(static_cast<Micros>(frame.platformMicros));
      }
    }
    return times;
  }

  static Micros longestGap(const std::vector<Micros>& times) {
    Micros longest = 0;
    for (std::size_t i = 1; i < times.size(); ++i) longest = std::max(longest, times[i] - times[i - 1]);
    return longest;
  }

 private:
  std::vector<OrvexLib_Handle> opened_;
};

}  // namespace ApiTest
