// Extreme arguments to both models' encoder distances: NaN, infinities, both
// zeros and the counts' limits. Each gives its documented result, and none
// reaches undefined behaviour (the sanitizer builds trap float-to-integer
// overflow and NaN conversions). The extreme arguments of the other
// operations are rows of their own folders' tables: the frames' in
// tests/protocol, the create's range in tests/driver/controller, the pause's
// in tests/driver/link, the motor indexes in tests/driver/quad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "protocol/Catalogue.h"
#include "tests/support/Rows.h"
#include "tests/support/Sleeps.h"
#include "tests/support/platform/Frames.h"

namespace {

using namespace Orvex::Api;
using Limits32 = std::numeric_limits<std::int32_t>;
using Double = std::numeric_limits<double>;

constexpr double kNaN = Double::quiet_NaN();
constexpr double kInf = Double::infinity();
constexpr int kDevice = 11;

// Equal as doubles, telling -0 from +0 and taking any NaN as equal to NaN.
bool sameDouble(double actual, double expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return actual == expected && std::signbit(actual) == std::signbit(expected);
}

// Points both models at kDevice without a create, so no heartbeat runs.
class BadInputTest : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    OrvexQuadJNI::deviceID = kDevice;
    OrvexSmallJNI::deviceID = kDevice;
  }
};

// --- Encoder distance: extreme counts times extreme factors -------------------

struct DistanceRow {
  const char* name;
  HalSim::Bytes count;  // bytes 0-3, little-endian
  double factor;
  double distance;
};

class DistanceInputTest : public BadInputTest,
                          public ::testing::WithParamInterface<DistanceRow> {};

TEST_P(DistanceInputTest, IsCountTimesFactorInDoublePrecision) {
  const DistanceRow& row = GetParam();
  // Any handle value reaches the platform unchanged.
  for (std::int32_t handle : {Limits32::min(), -1, Limits32::max()}) {
    HalSim::setLatestFrame(handle, 31, row.count);
    double stored = 0;
    const double quad =
        OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(handle, 2, row.factor,
                                                                   0xFFFFFFFFu, stored);
    EXPECT_TRUE(sameDouble(quad, row.distance)) << quad << " from handle " << handle;
    EXPECT_TRUE(sameDouble(stored, row.distance)) << stored;
  }
  Sleeps::Instant instant;
  TestFrames::reply(encoderCountReply, kDevice, row.count);
  double stored = 0;
  const double small = OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(
      Limits32::min(), row.factor, Limits32::min(), stored);
  EXPECT_TRUE(sameDouble(small, row.distance)) << small;
  EXPECT_TRUE(sameDouble(stored, row.distance)) << stored;
}

const HalSim::Bytes kCountMin{0, 0, 0, 0x80};
const HalSim::Bytes kCountMax{0xFF, 0xFF, 0xFF, 0x7F};
const HalSim::Bytes kCountMinusOne{0xFF, 0xFF, 0xFF, 0xFF};
const HalSim::Bytes kCountZero{};
const HalSim::Bytes kCountOne{1};

INSTANTIATE_TEST_SUITE_P(
    Extremes, DistanceInputTest,
    ::testing::Values(
        DistanceRow{"NaNFactor", kCountOne, kNaN, kNaN},
        DistanceRow{"ZeroTimesInfinity", kCountZero, kInf, kNaN},
        DistanceRow{"MinusOneTimesInfinity", kCountMinusOne, kInf, -kInf},
        DistanceRow{"LowestCountTimesLargest", kCountMin, Double::max(), -kInf},
        DistanceRow{"HighestCountTimesMinusZero", kCountMax, -0.0, -0.0},
        DistanceRow{"ZeroTimesMinusOne", kCountZero, -1.0, -0.0},
        DistanceRow{"OneTimesSmallestDenormal", kCountOne, Double::denorm_min(),
                    Double::denorm_min()},
        DistanceRow{"LowestCountTimesMinusOne", kCountMin, -1.0, 2147483648.0},
        DistanceRow{"HighestCountTimesHalf", kCountMax, 0.5, 1073741823.5}),
    TestRows::RowName());

}  // namespace
