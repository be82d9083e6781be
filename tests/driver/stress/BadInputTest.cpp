// Extreme arguments for every driver operation: NaN, infinities, both zeros,
// integer limits and motor indexes at and beyond each edge. Each gives its
// documented result, and none reaches undefined behaviour (the sanitizer
// builds trap float-to-integer overflow and NaN conversions).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "protocol/Catalogue.h"
#include "driver/link/Orvex.h"
#include "driver/link/Pause.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "tests/support/Rows.h"
#include "tests/support/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace {

using namespace Orvex::Api;
using Limits16 = std::numeric_limits<std::int16_t>;
using Limits32 = std::numeric_limits<std::int32_t>;
using Limits64 = std::numeric_limits<std::int64_t>;
using Double = std::numeric_limits<double>;

constexpr double kNaN = Double::quiet_NaN();
constexpr double kInf = Double::infinity();
constexpr int kDevice = 11;

enum class Model { Quad, Small };
const char* modelName(Model model) { return model == Model::Quad ? "Quad" : "Small"; }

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

  // The one frame the calling thread has sent since the last call.
  static HalSim::SentFrame lastSent(std::uint32_t api) {
    const auto sent = TestFrames::sentOnThisThread();
    HalSim::clearSentFrames();
    EXPECT_EQ(sent.size(), 1u);
    if (sent.empty()) return {};
    EXPECT_EQ(sent.back().identifier, TestFrames::id(api, kDevice));
    return sent.back();
  }
};

// --- Create: device number and frequency at and beyond their limits ----------

struct CreateRow {
  const char* name;
  std::int16_t deviceNumber;
  std::int16_t frequency;
  const char* line;  // nullptr: accepted
};

const CreateRow kCreates[] = {
    {"DeviceInt16Min", Limits16::min(), 0, "Device ID out of range [1;63]\n"},
    {"DeviceMinusOne", -1, 0, "Device ID out of range [1;63]\n"},
    {"DeviceZeroFrequencyTooHigh", 0, 30000, "Device ID out of range [1;63]\n"},
    {"Device64", 64, 0, "Device ID out of range [1;63]\n"},
    {"DeviceInt16MaxFrequencyInt16Min", Limits16::max(), Limits16::min(),
     "Device ID out of range [1;63]\n"},
    {"FrequencyInt16Min", 1, Limits16::min(), "Motor frequency out of range [0;20000]\n"},
    {"FrequencyMinusOne", 63, -1, "Motor frequency out of range [0;20000]\n"},
    {"Frequency20001", 1, 20001, "Motor frequency out of range [0;20000]\n"},
    {"FrequencyInt16Max", 63, Limits16::max(), "Motor frequency out of range [0;20000]\n"},
    {"LowestDeviceLowestFrequency", 1, 0, nullptr},
    {"HighestDeviceHighestFrequency", 63, 20000, nullptr},
};

class CreateInputTest : public BadInputTest,
                        public ::testing::WithParamInterface<std::tuple<Model, CreateRow>> {};

TEST_P(CreateInputTest, RejectsOutOfRangeWithItsLineAndChangesNothing) {
  const auto [model, row] = GetParam();
  const bool quad = model == Model::Quad;
  CapturedStdout out;
  bool stop = true;
  // Quad: the extreme motor index goes out as configured.
  const std::int32_t handle =
      quad ? OrvexQuadJNI::c_OrvexQuad_create(row.deviceNumber, row.frequency, stop, -128)
           : OrvexSmallJNI::c_OrvexSmall_create(row.deviceNumber, row.frequency, stop);
  const auto& deviceID = quad ? OrvexQuadJNI::deviceID : OrvexSmallJNI::deviceID;
  if (row.line != nullptr) {
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(out.text(), row.line);
    EXPECT_EQ(deviceID.load(), kDevice);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(HalSim::opens().empty());
    EXPECT_TRUE(HalSim::sentFrames().empty());
    return;
  }
  EXPECT_NE(handle, 0);
  EXPECT_EQ(out.text(), quad ? "" : "Orvex Initialized\n");
  EXPECT_EQ(deviceID.load(), row.deviceNumber);
  EXPECT_FALSE(stop);
  const auto configuration =
      TestFrames::sentTo(TestFrames::id(configureFrequency, row.deviceNumber));
  ASSERT_EQ(configuration.size(), 1u);
  EXPECT_EQ(configuration[0].data,
            (HalSim::Bytes{static_cast<std::uint8_t>(quad ? 0x80 : 0),
                           static_cast<std::uint8_t>(row.frequency & 0xFF),
                           static_cast<std::uint8_t>(row.frequency >> 8)}));
}

INSTANTIATE_TEST_SUITE_P(Limits, CreateInputTest,
                         ::testing::Combine(::testing::Values(Model::Quad, Model::Small),
                                            ::testing::ValuesIn(kCreates)),
                         [](const ::testing::TestParamInfo<std::tuple<Model, CreateRow>>& row) {
                           return std::string(modelName(std::get<0>(row.param))) +
                                  std::get<1>(row.param).name;
                         });

// --- Configure: any 32-bit frequency, only bits 0-15 go out ------------------

TEST_F(BadInputTest, ConfigureSendsTheLow16BitsOfAnyFrequency) {
  struct Row {
    std::int32_t frequency;
    std::uint8_t low, high;
  };
  const Row rows[] = {{Limits32::min(), 0x00, 0x00}, {-1, 0xFF, 0xFF},  {0, 0, 0},
                      {65535, 0xFF, 0xFF},           {65536, 0, 0},      {70000, 112, 17},
                      {Limits32::max(), 0xFF, 0xFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE("frequency " + std::to_string(row.frequency));
    OrvexQuadJNI::c_OrvexQuad_configureMotor(Limits32::min(), row.frequency, 127);
    EXPECT_EQ(lastSent(configureFrequency).data, (HalSim::Bytes{127, row.low, row.high}));
    OrvexSmallJNI::c_OrvexSmall_configureMotor(Limits32::max(), row.frequency);
    EXPECT_EQ(lastSent(configureFrequency).data, (HalSim::Bytes{0, row.low, row.high}));
  }
}

// --- Speed: every kind of double ---------------------------------------------

struct SpeedRow {
  const char* name;
  double speed;
  std::uint8_t magnitude, positive, negative;
};

class SpeedInputTest : public BadInputTest, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(SpeedInputTest, SendsSaturatedMagnitudeLow8BitsAndSignBytes) {
  const SpeedRow& row = GetParam();
  const HalSim::Bytes expected{0, row.magnitude, row.positive, row.negative};
  OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(1, row.speed);
  EXPECT_EQ(lastSent(setMotorSpeed).data, expected);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1, 0, row.speed);
  EXPECT_EQ(lastSent(setMotorSpeed).data, expected);
}

// Magnitudes beyond 2^32 saturate before the low 8 bits are taken: 2^32 + 1
// gives 255, not the 1 that wrapping would give.
INSTANTIATE_TEST_SUITE_P(
    Doubles, SpeedInputTest,
    ::testing::Values(SpeedRow{"NaN", kNaN, 0, 0, 0}, SpeedRow{"MinusNaN", -kNaN, 0, 0, 0},
                      SpeedRow{"Infinity", kInf, 255, 1, 0},
                      SpeedRow{"MinusInfinity", -kInf, 255, 0, 1},
                      SpeedRow{"Zero", 0.0, 0, 1, 1}, SpeedRow{"MinusZero", -0.0, 0, 1, 1},
                      SpeedRow{"Largest", Double::max(), 255, 1, 0},
                      SpeedRow{"MinusLargest", -Double::max(), 255, 0, 1},
                      SpeedRow{"SmallestDenormal", Double::denorm_min(), 0, 1, 0},
                      SpeedRow{"MinusSmallestDenormal", -Double::denorm_min(), 0, 0, 1},
                      SpeedRow{"JustBelow255", 2.55, 254, 1, 0},
                      SpeedRow{"Exactly256", 2.56, 0, 1, 0},
                      SpeedRow{"Largest32Bit", 42949672.95, 255, 1, 0},
                      SpeedRow{"TwoTo32PlusOne", 42949672.97, 255, 1, 0},
                      SpeedRow{"MinusTwoTo32PlusOne", -42949672.97, 255, 0, 1},
                      SpeedRow{"TwoTo33", 85899345.92, 255, 1, 0}),
    TestRows::RowName());

// --- Motor index at and beyond the edges of the four channels -----------------

TEST_F(BadInputTest, QuadSendsAnyMotorIndexAsItsByteAndReadsOnlyChannels0To3) {
  struct Row {
    signed char motor;
    std::uint8_t byte0;
    std::int32_t periodicApi;  // 0: no channel, nothing read
  };
  const Row rows[] = {{-128, 0x80, 0}, {-1, 0xFF, 0}, {0, 0, 29}, {3, 3, 32},
                      {4, 4, 0},       {127, 0x7F, 0}};
  const std::int32_t handle = 21;
  for (std::int32_t api = 29; api <= 32; ++api) {
    HalSim::setLatestFrame(handle, api, {static_cast<std::uint8_t>(api)});
  }
  Sleeps::Instant instant;
  for (const Row& row : rows) {
    SCOPED_TRACE("motor " + std::to_string(row.motor));
    const HalSim::Bytes motorOnly{row.byte0};
    OrvexQuadJNI::c_OrvexQuad_disableMotor(handle, row.motor);
    EXPECT_EQ(lastSent(disableMotor).data, motorOnly);
    OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, row.motor, 0.5);
    EXPECT_EQ(lastSent(setMotorSpeed).data, (HalSim::Bytes{row.byte0, 50, 1, 0}));
    OrvexQuadJNI::c_OrvexQuad_configureMotor(handle, 300, row.motor);
    EXPECT_EQ(lastSent(configureFrequency).data, (HalSim::Bytes{row.byte0, 44, 1}));
    OrvexQuadEncoderJNI::c_OrvexQuadEncoder_resetEncoder(handle, row.motor);
    EXPECT_EQ(lastSent(resetEncoder).data, motorOnly);
    {
      CapturedStdout out;
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getCurrent(handle, row.motor), 0.0);
      EXPECT_EQ(lastSent(currentQuery).data, motorOnly);
      EXPECT_EQ(out.text(), "Motor current could not be obtained for motor: " +
                                std::to_string(row.motor) + "\n");
    }
    {
      CapturedStdout out;
      EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getRPM(handle, row.motor), 0.0);
      EXPECT_EQ(lastSent(speedQuery).data, motorOnly);
    }
    double distance = -1;
    EXPECT_EQ(OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(handle, row.motor, 1.0,
                                                                         0, distance),
              row.periodicApi);
    EXPECT_EQ(distance, row.periodicApi);
    const auto reads = HalSim::latestReads();
    ASSERT_EQ(reads.size(), row.periodicApi == 0 ? 0u : 1u);
    if (!reads.empty()) {
      EXPECT_EQ(reads[0].apiId, row.periodicApi);
    }
    HalSim::reset();
    for (std::int32_t api = 29; api <= 32; ++api) {
      HalSim::setLatestFrame(handle, api, {static_cast<std::uint8_t>(api)});
    }
  }
}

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

// --- The pause: seconds to milliseconds saturates, NaN does not sleep --------

TEST(PauseInputTest, SecondsToMillisecondsTruncatesAndSaturates) {
  struct Row {
    double seconds;
    std::int64_t milliseconds;
  };
  const Row rows[] = {
      {kNaN, 0},
      {-kNaN, 0},
      {kInf, Limits64::max()},
      {-kInf, Limits64::min()},
      {Double::max(), Limits64::max()},
      {-Double::max(), Limits64::min()},
      {9223372036854775.808, Limits64::max()},   // x 1000 is 2^63
      {9223372036854774.0, 9223372036854773760},  // just below
      {-9223372036854775.808, Limits64::min()},  // -2^63 itself fits
      {-1e16, Limits64::min()},
      {-0.0, 0},
      {Double::denorm_min(), 0},
      {0.000999999, 0},
      {0.0019, 1},
      {-0.0019, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Pause::toMilliseconds(row.seconds), row.milliseconds) << row.seconds;
  }
}

TEST(PauseInputTest, NaNAndNegativeSleepNotAtAllAndEndlessSaturates) {
  Sleeps::clear();
  Sleeps::Instant instant;
  for (double seconds : {kNaN, -kNaN, -kInf, -0.0, -1.0, 0.000999}) {
    Orvex::delay(1, seconds);
  }
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  // Without the instant seam these would sleep for as long as time_t allows
  // (68 years where it has 32 bits) instead of wrapping to a short sleep.
  Orvex::delay(1, kInf);
  Orvex::delay(1, 1e300);
  const auto sleeps = Sleeps::recordedOnThisThread();
  ASSERT_EQ(sleeps.size(), 2u);
  const std::int64_t longest = std::min<std::int64_t>(Limits64::max() / 1000,
                                                      std::numeric_limits<time_t>::max());
  for (const Sleeps::Request& sleep : sleeps) {
    EXPECT_EQ(static_cast<std::int64_t>(sleep.time.tv_sec), longest);
    EXPECT_EQ(sleep.time.tv_nsec, 807000000);
  }
}

}  // namespace
