// The sensor driver against the simulated board: the volts set at the
// converter's inputs come back through the driver, in raw units and as
// voltages.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "driver/sensor/VenliDriver.h"
#include "simulation/devices/OrvexSim.h"
#include "tests/driver/sensor/VenliFixture.h"
#include "tests/support/Sleeps.h"
#include "tests/support/devices/Devices.h"

namespace {

// The board on the bus and the sensor module at its load values.
class Venli : public TestDevices::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    VenliTest::restoreLoadValues();
  }
};

struct Input {
  unsigned char channel;
  double volts;
  std::int32_t raw;  // at gain 1024 (+-2.048 V): 1 mV a count
};

void PrintTo(const Input& i, std::ostream* os) {
  *os << "channel " << int{i.channel} << " at " << i.volts << " V";
}

class BoardInput : public Venli, public ::testing::WithParamInterface<Input> {};

TEST_P(BoardInput, ReadsBackAsRawValue) {
  Sleeps::Instant instant;
  EXPECT_EQ(VenliJNI::c_initializeI2C(2.048f), 1);
  // The other inputs carry voltages that a wrong input selection would show.
  for (int input = 0; input < 4; ++input) OrvexSim::setBoardVoltage(input, 0.3 + 0.1 * input);
  OrvexSim::setBoardVoltage(GetParam().channel, GetParam().volts);
  EXPECT_EQ(VenliJNI::c_getRawValue(GetParam().channel), GetParam().raw);
  EXPECT_FLOAT_EQ(VenliJNI::c_getVoltage(GetParam().channel),
                  static_cast<float>(GetParam().raw) * 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BoardInput,
                         ::testing::Values(Input{0, 1.0, 1000}, Input{1, 2.047, 2047},
                                           Input{2, 0.0, 0}, Input{3, 0.5, 500},
                                           Input{0, 3.0, 2047},     // clipped at full scale
                                           Input{1, -0.001, 4095},  // -1, not sign-extended
                                           Input{2, -3.0, 2048}     // -2048, clipped
                                           ));

TEST_F(Venli, BoardDifferentialPairsReadBackLowBits) {
  Sleeps::Instant instant;
  VenliJNI::c_initializeI2C(5.0f);
  const double volts[] = {0.25, 0.1, 0.07, 0.02};
  for (int input = 0; input < 4; ++input) OrvexSim::setBoardVoltage(input, volts[input]);
  EXPECT_EQ(VenliJNI::getDiff(0x0000), 150);  // AIN0 - AIN1
  EXPECT_EQ(VenliJNI::getDiff(0x1000), 230);  // AIN0 - AIN3
  EXPECT_EQ(VenliJNI::getDiff(0x2000), 80);   // AIN1 - AIN3
  EXPECT_EQ(VenliJNI::getDiff(0x3000), 50);   // AIN2 - AIN3
  OrvexSim::setBoardVoltage(0, 0.35);
  EXPECT_EQ(VenliJNI::getDiff(0x0000), 250 & 0xFF);
  OrvexSim::setBoardVoltage(0, 0.4);
  EXPECT_EQ(VenliJNI::getDiff(0x0000), 300 & 0xFF);
}

TEST_F(Venli, BoardFollowsGainAndSingleShotMode) {
  Sleeps::Instant instant;
  VenliJNI::c_initializeI2C(5.0f);
  OrvexSim::setBoardVoltage(2, 3.072);
  VenliJNI::setGain(0x0000);  // +-6.144 V
  EXPECT_EQ(VenliJNI::c_getRawValue(2), 1024);
  VenliJNI::setGain(0x0A00);  // +-0.256 V
  OrvexSim::setBoardVoltage(2, 0.064);
  EXPECT_EQ(VenliJNI::c_getRawValue(2), 512);
  VenliJNI::setMode(0x0100);
  OrvexSim::setBoardVoltage(2, 0.032);
  EXPECT_EQ(VenliJNI::c_getRawValue(2), 256);
}

TEST_F(Venli, BoardCalibratesAndScales) {
  Sleeps::Instant instant;
  VenliJNI::c_initializeI2C(5.0f);
  OrvexSim::setBoardVoltage(0, 0.2);
  OrvexSim::setBoardVoltage(1, 0.9);
  VenliJNI::calibrate();
  OrvexSim::setBoardVoltage(0, 0.1);
  VenliJNI::calibrate();
  EXPECT_EQ(VenliJNI::getCalibration(0, 0), 100);
  EXPECT_EQ(VenliJNI::getCalibration(0, 1), 200);
  EXPECT_EQ(VenliJNI::getCalibration(1, 1), 900);
  OrvexSim::setBoardVoltage(0, 0.15);
  EXPECT_FLOAT_EQ(VenliJNI::getScaledAnalogData(0), 0.5f);
}

// The platform reports every transfer done, as WPILib's desktop platform
// does: the driver still finds a board, and reads the zeros it started with.
TEST_F(Venli, BoardTakenOffTheBusReadsZero) {
  Sleeps::Instant instant;
  OrvexSim::setBoardVoltage(0, 1.0);
  EXPECT_EQ(VenliJNI::c_initializeI2C(5.0f), 1);
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 1000);
  OrvexSim::setBoardConnected(false);
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 0);
  EXPECT_EQ(VenliJNI::c_getVoltage(0), 0.0f);
  EXPECT_EQ(VenliJNI::c_initializeI2C(5.0f), 1);
  OrvexSim::setBoardConnected(true);
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 1000);
}

}  // namespace
