// Fixture for the four-channel driver's tests: a clean simulated platform, and
// the module's device number back at its load value (0) after every case, so
// that cases may set it freely and still run in any order in one process.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quad/OrvexQuadDriver.h"
#include "sim/HalSim.h"
#include "tests/support/Frames.h"
#include "tests/support/Sleeps.h"

namespace QuadTests {

class QuadTest : public TestFrames::SimTest {
 protected:
  void TearDown() override { OrvexQuadJNI::deviceID.store(0); }

  // As if the last create had opened `deviceNumber`.
  static void useDevice(std::int32_t deviceNumber) { OrvexQuadJNI::deviceID.store(deviceNumber); }
};

// A row of a table of cases. Its name names the case in CTest and prints in
// failure messages in place of the row's bytes.
struct NamedRow {
  const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedRow& row) { return out << row.name; }

struct RowName {
  std::string operator()(const ::testing::TestParamInfo<auto>& info) const {
    return info.param.name;
  }
};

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

// The pauses this thread asked for, in nanoseconds each.
inline std::vector<long long> pausesOnThisThread() {
  std::vector<long long> pauses;
  for (const Sleeps::Request& request : Sleeps::recordedOnThisThread()) {
    pauses.push_back(static_cast<long long>(request.time.tv_sec) * 1000000000LL +
                     request.time.tv_nsec);
  }
  return pauses;
}

}  // namespace QuadTests
