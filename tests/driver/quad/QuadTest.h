// Fixture for the four-channel driver's tests: a clean simulated platform, and
// the module's device number back at its load value (0) after every case, so
// that cases may set it freely and still run in any order in one process.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/quad/OrvexQuadDriver.h"
#include "sim/platform/HalSim.h"
#include "tests/support/Frames.h"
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

// Expects that this thread sent exactly these frames, in this order, each with
// 8 data bytes and sent once (period 0).
inline void expectSentOnThisThread(const std::vector<std::uint32_t>& identifiers,
                                   const std::vector<HalSim::Bytes>& data) {
  const auto sent = TestFrames::sentOnThisThread();
  ASSERT_EQ(sent.size(), identifiers.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].identifier, identifiers[i]) << "frame " << i;
    EXPECT_EQ(sent[i].data, data[i]) << "frame " << i;
    EXPECT_EQ(sent[i].length, 8) << "frame " << i;
    EXPECT_EQ(sent[i].periodMs, 0) << "frame " << i;
  }
}

}  // namespace QuadTests
