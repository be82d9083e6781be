// Fixture for the four-channel driver's tests: a clean simulated platform, and
// the module's device number back at its load value (0) after every case, so
// that cases may set it freely and still run in any order in one process.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadDriver.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Rows.h"
#include "tests/support/Sleeps.h"

namespace QuadTests {

class QuadTest : public TestFrames::SimTest {
 protected:
  void TearDown() override { OrvexQuadJNI::deviceID.store(0); }

  // As if the last create had opened `deviceNumber`.
  static void useDevice(std::int32_t deviceNumber) { OrvexQuadJNI::deviceID.store(deviceNumber); }
};

using Sleeps::pausesOnThisThread;
using TestFrames::expectSentOnThisThread;

}  // namespace QuadTests
