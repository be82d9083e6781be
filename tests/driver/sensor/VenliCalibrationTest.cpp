// Min/max calibration of channels 0 and 1 and the scaled readings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "tests/driver/sensor/VenliFixture.h"
#include "tests/support/Sleeps.h"

namespace {

using TestI2c::read;
using TestI2c::traffic;
using TestI2c::write;
using VenliTest::Venli;

// The cases script raw readings as register words, run the driver's calibration or scaling on
// them, and compare the low/high table, the bus traffic or the scaled result. This helper moves a
// reading into bits 4 to 15, where the driver expects it, so 500 becomes 0x1F40. Words must be
// queued before the call that reads them, in the order of its conversions. The table lives in the
// driver, so its contents carry over between calls within a case.
std::uint16_t registerOf(std::int32_t raw) { return static_cast<std::uint16_t>(raw << 4); }

struct Row {
  std::int32_t low;
  std::int32_t high;
};

void expectRows(Row channel0, Row channel1) {
  EXPECT_EQ(VenliJNI::getCalibration(0, 0), channel0.low);
  EXPECT_EQ(VenliJNI::getCalibration(0, 1), channel0.high);
  EXPECT_EQ(VenliJNI::getCalibration(1, 0), channel1.low);
  EXPECT_EQ(VenliJNI::getCalibration(1, 1), channel1.high);
}

struct Step {
  std::int32_t reading0;
  std::int32_t reading1;
  Row channel0;  // after the step
  Row channel1;
};

TEST_F(Venli, CalibrateWidensEachRowFromItsOwnReadings) {
  Sleeps::Instant instant;
  initialize();
  // Channel 1 starts above 1084, which is only ever offered as the low value.
  const Step steps[] = {
      {500, 2000, {0, 500}, {2000, 0}},      {300, 100, {300, 500}, {2000, 100}},
      {600, 1084, {300, 600}, {2000, 1084}}, {200, 1085, {200, 600}, {1085, 1084}},
      {2000, 50, {200, 600}, {50, 1084}},
  };
  // The table is not reset between steps, so their order matters. On channel 0, 500 raises the
  // high and leaves the low at 0, then 300 replaces that zero. The last 2000 changes nothing,
  // being above 1084 and not below the low of 200.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.reading0);
    queueRegister(registerOf(step.reading0));
    queueRegister(registerOf(step.reading1));
    VenliJNI::calibrate();
    expectRows(step.channel0, step.channel1);
  }
}

TEST_F(Venli, CalibrateConvertsChannel0ThenChannel1WithTheirPauses) {
  Sleeps::Instant instant;
  initialize();
  queueRegister(registerOf(10));
  queueRegister(registerOf(20));
  VenliJNI::calibrate();
  // Readings 10 and 20 become the words 160 and 320, read high byte first as {0, 160} and {1, 64}.
  EXPECT_EQ(traffic(), (std::vector{write({1, 196, 128}), write({0, 0}), read({0, 160}),
                                    write({1, 212, 128}), write({0, 0}), read({1, 64})}));
  EXPECT_EQ(Sleeps::recordedOnThisThread().size(), 2u);
}

TEST_F(Venli, ResetCalibrationClearsTheTable) {
  VenliJNI::setCalibration(0, 0, 1);
  VenliJNI::setCalibration(0, 1, 2);
  VenliJNI::setCalibration(1, 0, 3);
  VenliJNI::setCalibration(1, 1, 4);
  // Four different values show that each write reached its own cell before the reset is judged.
  expectRows({1, 2}, {3, 4});
  VenliJNI::resetCalibration();
  expectRows({0, 0}, {0, 0});
}

TEST_F(Venli, IndexesOutsideTheTableTouchNothing) {
  VenliJNI::setCalibration(0, 0, 1);
  VenliJNI::setCalibration(0, 1, 2);
  VenliJNI::setCalibration(1, 0, 3);
  VenliJNI::setCalibration(1, 1, 4);
  struct Index {
    unsigned char channel;
    std::int32_t column;
  };
  for (const Index index : {Index{2, 0}, Index{255, 1}, Index{0, 2}, Index{1, -1}, Index{0, -2},
                            Index{1, 0x7FFFFFFF}}) {
    VenliJNI::setCalibration(index.channel, index.column, 99);
    EXPECT_EQ(VenliJNI::getCalibration(index.channel, index.column), 0);
  }
  expectRows({1, 2}, {3, 4});
  // Channels 2 and 3 can be converted but have no calibration row, so they give 0 without a
  // transfer.
  for (const unsigned char channel : std::initializer_list<unsigned char>{2, 3, 4, 255}) {
    EXPECT_EQ(VenliJNI::getScaledAnalogData(channel), 0.0f);
  }
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
}

struct Scaled {
  unsigned char channel;
  Row calibration;
  std::int32_t reading;
  float expected;  // NaN: not a number
};

void PrintTo(const Scaled& s, std::ostream* os) {
  *os << "channel " << int{s.channel} << ", L " << s.calibration.low << ", H " << s.calibration.high
      << ", reading " << s.reading;
}

class ScaledReading : public Venli, public ::testing::WithParamInterface<Scaled> {};

TEST_P(ScaledReading, MapsLowHighToZeroOneClamped) {
  Sleeps::Instant instant;
  initialize();
  const Scaled& row = GetParam();
  VenliJNI::setCalibration(row.channel, 0, row.calibration.low);
  VenliJNI::setCalibration(row.channel, 1, row.calibration.high);
  queueRegister(registerOf(row.reading));
  const float scaled = VenliJNI::getScaledAnalogData(row.channel);
  // NaN is unequal to itself, so EXPECT_EQ could never accept it.
  if (std::isnan(row.expected)) {
    EXPECT_TRUE(std::isnan(scaled)) << scaled;
  } else {
    EXPECT_EQ(scaled, row.expected);
  }
  EXPECT_EQ(traffic()[0],
            write({1, row.channel == 0 ? std::uint8_t{196} : std::uint8_t{212}, 128}));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// With 300 to 800, 500 gives 200 / 500 = 0.4, while 900 gives 1.2 and is clamped to 1. With equal
// limits the division is by zero: 600 gives infinity, clamped to 1, 400 gives minus infinity,
// clamped to 0, and 500 gives 0 / 0, a NaN that passes through the clamp.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScaledReading,
    ::testing::Values(Scaled{0, {300, 800}, 500, 0.4f}, Scaled{1, {300, 800}, 900, 1.0f},
                      Scaled{0, {300, 800}, 200, 0.0f}, Scaled{0, {300, 800}, 800, 1.0f},
                      Scaled{1, {500, 500}, 500, kNaN}, Scaled{0, {500, 500}, 600, 1.0f},
                      Scaled{1, {500, 500}, 400, 0.0f}));

}  // namespace
