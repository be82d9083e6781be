// Fixture and helpers of the single-channel tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "driver/link/Heartbeat.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Rows.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Threads.h"

namespace SmallTest {

// Starts every case from the module state at load, whatever ran before in the
// same process, with the test thread's 100 ms query pauses returning at once.
class SmallTest : public TestFrames::SimTest {
 protected:
  void SetUp() override;

  Sleeps::Instant instant_;
};


// Waits up to 5 s for a heartbeat frame to `deviceNumber` (either kind) sent at
// or after `since`, and returns the thread that sent it.
std::optional<std::thread::id> heartbeatSender(int deviceNumber,
                                               HalSim::Clock::time_point since = {});

using Sleeps::pausesOnThisThread;

}  // namespace SmallTest
