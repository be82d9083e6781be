// The entries of VenliJNI against the simulated board.
#include <gtest/gtest.h>

#include "com_brevant_frc_jni_VenliJNI.h"
#include "sim/devices/OrvexSim.h"
#include "sim/platform/HalSimI2c.h"
#include "tests/support/I2cBus.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace {

// The entry functions, by the names of their Java methods.
constexpr auto c_closeI2C = &Java_com_brevant_frc_jni_VenliJNI_c_1closeI2C;
constexpr auto c_getRawValue = &Java_com_brevant_frc_jni_VenliJNI_c_1getRawValue;
constexpr auto c_getVoltage = &Java_com_brevant_frc_jni_VenliJNI_c_1getVoltage;
constexpr auto c_initializeI2C = &Java_com_brevant_frc_jni_VenliJNI_c_1initializeI2C;

class VenliJNITest : public TestI2c::BoardTest {
 protected:
  const Sleeps::Instant instant_;
};

jint raw(jint channel) { return c_getRawValue(nullptr, nullptr, channel); }
jfloat voltage(jint channel) { return c_getVoltage(nullptr, nullptr, channel); }
jboolean initialize(jfloat referenceVoltage) {
  return c_initializeI2C(nullptr, nullptr, referenceVoltage);
}

TEST_F(VenliJNITest, InitializeGivesExactlyTrueOrFalseAndPrintsNothing) {
  CapturedStdout out;
  EXPECT_EQ(initialize(3.3f), JNI_TRUE);
  HalSim::I2c::setAcknowledged(false);  // nothing answers on the bus
  EXPECT_EQ(initialize(3.3f), JNI_FALSE);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(VenliJNITest, TheReferenceVoltageArrivesUnchanged) {
  const struct {
    float reference;
    double volts;  // 1 mV a count after initialisation
    float expected;
  } rows[] = {{3.3f, 1.024, 1.649999976158142f}, {5.0f, 2.047, 4.99755859375f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reference);
    initialize(row.reference);
    OrvexSim::setBoardVoltage(1, row.volts);
    EXPECT_EQ(voltage(1), row.expected);
  }
}

TEST_F(VenliJNITest, ChannelsKeepTheirLow8BitsUnsigned) {
  initialize(5.0f);
  for (int input = 0; input < 4; ++input) OrvexSim::setBoardVoltage(input, 0.1 * (input + 1));
  const struct {
    jint channel;
    jint raw;  // 0: not converted
  } rows[] = {{0, 100}, {3, 400}, {256, 100}, {259, 400}, {4, 0}, {-1, 0}, {-253, 400}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.channel);
    HalSim::I2c::clearTransfers();
    EXPECT_EQ(raw(row.channel), row.raw);
    EXPECT_EQ(HalSim::I2c::transfers().empty(), row.raw == 0);
    HalSim::I2c::clearTransfers();
    EXPECT_FLOAT_EQ(voltage(row.channel), static_cast<float>(row.raw) * 5.0f / 2048.0f);
    EXPECT_EQ(HalSim::I2c::transfers().empty(), row.raw == 0);
  }
}

TEST_F(VenliJNITest, CloseReleasesThePort) {
  c_closeI2C(nullptr, nullptr);
  EXPECT_EQ(HalSim::I2c::closedPorts(), (std::vector<std::int32_t>{1}));
}

}  // namespace
