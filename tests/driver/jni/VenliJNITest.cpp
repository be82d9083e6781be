// The entries of VenliJNI on the stand-in's scripted I2C bus.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "com_brevant_frc_jni_VenliJNI.h"
#include "standin/control/HalSimI2c.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/platform/I2cBus.h"

namespace {

// The entry functions, by the names of their Java methods.
constexpr auto c_closeI2C = &Java_com_brevant_frc_jni_VenliJNI_c_1closeI2C;
constexpr auto c_getRawValue = &Java_com_brevant_frc_jni_VenliJNI_c_1getRawValue;
constexpr auto c_getVoltage = &Java_com_brevant_frc_jni_VenliJNI_c_1getVoltage;
constexpr auto c_initializeI2C = &Java_com_brevant_frc_jni_VenliJNI_c_1initializeI2C;

// Adds instant pauses to the scripted bus for the whole of each test, so conversions need no real
// waiting time.
class VenliJNITest : public TestI2c::BusTest {
 protected:
  const Sleeps::Instant instant_;
};

// These wrappers pass a null environment and class, as the entries exchange only plain numbers.
jint raw(jint channel) { return c_getRawValue(nullptr, nullptr, channel); }
jfloat voltage(jint channel) { return c_getVoltage(nullptr, nullptr, channel); }
jboolean initialize(jfloat referenceVoltage) {
  return c_initializeI2C(nullptr, nullptr, referenceVoltage);
}

// The two bytes of the next conversion register read.
void queueRegister(std::uint16_t value) {
  // The register travels high byte first, so 0x1230 is queued as 0x12, 0x30.
  HalSim::I2c::queueRead(
      {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
}

TEST_F(VenliJNITest, InitializeGivesExactlyTrueOrFalseAndPrintsNothing) {
  CapturedStdout out;
  // Compared with JNI_TRUE itself, because some other non-zero byte would not be good enough.
  EXPECT_EQ(initialize(3.3f), JNI_TRUE);
  HalSim::I2c::setAcknowledged(false);  // nothing answers on the bus
  EXPECT_EQ(initialize(3.3f), JNI_FALSE);
  EXPECT_EQ(out.text(), "");
  // Port 1 is opened on both attempts, including the one that nothing answered.
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(VenliJNITest, TheReferenceVoltageArrivesUnchanged) {
  // 0x4000 >> 4 is 1024, half of 2048, so the result is exactly half of 3.3f. 0x7FF0 gives 2047,
  // and 2047 x 5 / 2048 = 4.99755859375. Both are exact in float, which allows an exact
  // comparison.
  const struct {
    float reference;
    std::uint16_t conversion;  // the register: the count in bits 4-15
    float expected;            // count x reference / 2048
  } rows[] = {{3.3f, 0x4000, 1.649999976158142f}, {5.0f, 0x7FF0, 4.99755859375f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reference);
    initialize(row.reference);
    queueRegister(row.conversion);
    EXPECT_EQ(voltage(1), row.expected);
  }
}

TEST_F(VenliJNITest, ChannelsKeepTheirLow8BitsUnsigned) {
  initialize(5.0f);
  // 259 is 0x103 and -253 ends in 0x03, so both select input 3. Channel -1 becomes 255 and is
  // turned away just like 4.
  const struct {
    jint channel;
    int input;  // the converter's input selected; -1: not converted
  } rows[] = {{0, 0}, {3, 3}, {256, 0}, {259, 3}, {4, -1}, {-1, -1}, {-253, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.channel);
    // Input 3 expects the byte 196 + 48 = 244 below. For an input of -1 the word is computed too
    // but never compared.
    const bool converted = row.input >= 0;
    // The configuration word of a single-ended conversion of that input.
    const auto configuration =
        TestI2c::write({1, static_cast<std::uint8_t>(196 + 16 * row.input), 128});
    // Drops what initialize put on the bus, so that the first transfer seen belongs to the
    // conversion.
    HalSim::I2c::clearTransfers();
    queueRegister(0x1230);
    EXPECT_EQ(raw(row.channel), converted ? 0x123 : 0);
    // A refused channel must cause no traffic at all. ASSERT is needed because the next check
    // reads element 0.
    ASSERT_EQ(TestI2c::traffic().empty(), !converted);
    if (converted) {
      EXPECT_EQ(TestI2c::traffic()[0], configuration);
    }
    // A refused channel leaves its queued register unread; the reset keeps it from being taken by
    // the next conversion.
    HalSim::I2c::reset();
    queueRegister(0x1230);
    // 0x123 is 291, and 291 x 5 / 2048 is about 0.71 V.
    EXPECT_FLOAT_EQ(voltage(row.channel), converted ? 0x123 * 5.0f / 2048.0f : 0.0f);
    ASSERT_EQ(TestI2c::traffic().empty(), !converted);
    if (converted) {
      EXPECT_EQ(TestI2c::traffic()[0], configuration);
    }
    HalSim::I2c::reset();
  }
}

TEST_F(VenliJNITest, CloseReleasesThePort) {
  c_closeI2C(nullptr, nullptr);
  EXPECT_EQ(HalSim::I2c::closedPorts(), (std::vector<std::int32_t>{1}));
}

}  // namespace
