// Conversions of the Venli board, byte by byte on the scripted bus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "tests/driver/sensor/VenliFixture.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace {

using TestI2c::read;
using TestI2c::traffic;
using TestI2c::write;
using VenliTest::Venli;

// --- The three transfers of a conversion ---------------------------------

// A conversion (single-ended channel or differential pair code) and the MSB of
// its configuration word with the settings of c_initializeI2C.
struct Conversion {
  // Chooses the call under test: getDiff() with a pair code when true, c_getRawValue() with a
  // channel number when false.
  bool differential;
  std::int32_t selector;
  std::uint8_t configMsb;
  std::int32_t result;  // from register 0x1230
};

// GoogleTest finds this overload through the argument's type and uses it to describe the parameter
// in messages; without it the struct would appear as raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
  if (c.differential) {
    *os << "pair code 0x" << std::hex << c.selector;
  } else {
    *os << "channel " << c.selector;
  }
}

class ConversionTransfers : public Venli, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConversionTransfers, WriteConfigurationThenSelectAndReadRegister0) {
  Sleeps::Instant instant;
  // Initialisation itself reads one byte from the board, yet the traffic expected below starts
  // with the configuration write, so the fixture's initialize() has to keep that read out of the
  // log.
  initialize();
  queueRegister(0x1230);
  const Conversion& c = GetParam();
  EXPECT_EQ(c.differential ? VenliJNI::getDiff(c.selector)
                           : VenliJNI::c_getRawValue(static_cast<unsigned char>(c.selector)),
            c.result);
  // The first write names register 1 and carries the configuration word, high byte first; the
  // second selects register 0, whose two bytes are then read, also high byte first.
  EXPECT_EQ(traffic(),
            (std::vector{write({1, c.configMsb, 128}), write({0, 0}), read({0x12, 0x30})}));
}

// The high byte joins the input selection with the default gain 1024, which is 0x04 there. Channel
// 0 gives 0xC0 | 0x04 = 196 and pair code 0x1000 gives 0x80 | 0x10 | 0x04 = 148. Register 0x1230
// shifted right by four is 0x123 = 291; a differential result keeps only the low eight bits of
// that, 0x23.
INSTANTIATE_TEST_SUITE_P(
    All, ConversionTransfers,
    ::testing::Values(Conversion{false, 0, 196, 291}, Conversion{false, 1, 212, 291},
                      Conversion{false, 2, 228, 291}, Conversion{false, 3, 244, 291},
                      Conversion{true, 0x0000, 132, 0x23}, Conversion{true, 0x1000, 148, 0x23},
                      Conversion{true, 0x2000, 164, 0x23}, Conversion{true, 0x3000, 180, 0x23}));

TEST_F(Venli, SingleEndedPausesOneMillisecondBeforeSelectingTheRegister) {
  Sleeps::Instant instant;
  initialize();
  VenliJNI::c_getRawValue(2);
  const auto sleeps = Sleeps::recordedOnThisThread();
  const auto transfers = HalSim::I2c::transfers();
  // Fatal checks on the sizes come before the indexing, which would otherwise run past the end of
  // a short list.
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0].time.tv_sec, 0);
  EXPECT_EQ(sleeps[0].time.tv_nsec, 1000000);
  ASSERT_EQ(transfers.size(), 3u);
  // The pause must fall between the configuration write and the register selection. Equal times
  // are accepted because the clock need not advance between two events.
  EXPECT_LE(transfers[0].time, sleeps[0].when);
  EXPECT_LE(sleeps[0].when, transfers[1].time);
}

TEST_F(Venli, DifferentialDoesNotPause) {
  Sleeps::Instant instant;
  initialize();
  VenliJNI::getDiff(0x3000);
  EXPECT_TRUE(Sleeps::recordedOnThisThread().empty());
  // The same three transfers as a single-ended conversion, only without the pause.
  EXPECT_EQ(HalSim::I2c::transfers().size(), 3u);
}

// --- Results from the register bytes ---------------------------------------

struct Register {
  std::uint16_t value;
  std::int32_t raw;   // bits 4-15, never sign-extended
  std::int32_t diff;  // bits 4-11
};

void PrintTo(const Register& r, std::ostream* os) { *os << "register 0x" << std::hex << r.value; }

class RegisterValue : public Venli, public ::testing::WithParamInterface<Register> {};

TEST_P(RegisterValue, GivesRawAndDifferentialResult) {
  Sleeps::Instant instant;
  initialize();
  queueRegister(GetParam().value);
  EXPECT_EQ(VenliJNI::getSingle(1), GetParam().raw);
  // The word is queued again because the first conversion has used up the earlier one.
  queueRegister(GetParam().value);
  EXPECT_EQ(VenliJNI::getDiff(0x1000), GetParam().diff);
}

// 0xFFF0 gives 4095 and not -1, which shows that the top bit is no sign. 0x800F shows both cuts:
// the low four bits are dropped, leaving 0x800 = 2048, and the differential result loses the top
// four as well, leaving 0.
INSTANTIATE_TEST_SUITE_P(Values, RegisterValue,
                         ::testing::Values(Register{0x7FF0, 2047, 255}, Register{0xFFF0, 4095, 255},
                                           Register{0x1230, 291, 0x23}, Register{0x0100, 16, 16},
                                           Register{0x800F, 2048, 0}));

TEST_F(Venli, ChannelsAbove3AndUnknownPairCodesMakeNoTransfer) {
  initialize();
  for (const unsigned char channel : std::initializer_list<unsigned char>{4, 5, 255}) {
    EXPECT_EQ(VenliJNI::c_getRawValue(channel), 0);
    EXPECT_EQ(VenliJNI::getAnalogData(channel), 0);
    EXPECT_EQ(VenliJNI::c_getVoltage(channel), 0.0f);
  }
  // The code is compared whole, not masked: cut to 16 bits, 0x13000 would pass for the valid
  // 0x3000.
  for (const std::int32_t code : {0x4000, 0x0001, 0x8000, 0x13000, -1}) {
    EXPECT_EQ(VenliJNI::getDiff(code), 0) << code;
  }
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
}

// --- Voltages ------------------------------------------------------------------

struct Voltage {
  float referenceVoltage;
  std::uint16_t value;
  double volts;  // the single-precision result, exactly
};

void PrintTo(const Voltage& v, std::ostream* os) {
  *os << "vRef " << v.referenceVoltage << ", register 0x" << std::hex << v.value;
}

class VoltageOf : public Venli, public ::testing::WithParamInterface<Voltage> {};

TEST_P(VoltageOf, IsRawTimesReferenceOver2048InSinglePrecision) {
  Sleeps::Instant instant;
  initialize(GetParam().referenceVoltage);
  queueRegister(GetParam().value);
  // Widening a float to double is exact, so the comparison allows no rounding difference.
  EXPECT_EQ(static_cast<double>(VenliJNI::c_getVoltage(0)), GetParam().volts);
}

// 0x7FF0 is raw 2047, and 2047 * 5 / 2048 = 4.99755859375. 0x4000 is raw 1024, half the reference;
// for 3.3 the digits are those of half the nearest float, not of 1.65.
INSTANTIATE_TEST_SUITE_P(Values, VoltageOf,
                         ::testing::Values(Voltage{5.0f, 0x7FF0, 4.99755859375},
                                           Voltage{3.3f, 0x4000, 1.649999976158142},
                                           Voltage{3.0f, 0x4000, 1.5}, Voltage{5.0f, 0x0000, 0.0}));

TEST_F(Venli, VoltageIsZeroBeforeInitialisation) {
  Sleeps::Instant instant;
  // A nearly full-scale word is queued so that the zero voltage cannot be put down to a zero
  // reading.
  queueRegister(0x7FF0);
  EXPECT_EQ(VenliJNI::c_getVoltage(0), 0.0f);
}

TEST_F(Venli, GainAndMultiplierDoNotEnterTheVoltage) {
  Sleeps::Instant instant;
  initialize(5.0f);
  // Gain 1536 changes the multiplier to 0.5 once updated, so a voltage that used either would
  // differ from the value for the default gain.
  VenliJNI::setGain(1536);
  VenliJNI::updateMultiplierToVolts();
  queueRegister(0x7FF0);
  EXPECT_EQ(VenliJNI::c_getVoltage(0), 4.99755859375f);
}

// --- Presence check and failed transfers ---------------------------------------

TEST_F(Venli, InitialisationOpensPort1AndReadsOneByte) {
  CapturedStdout out;
  EXPECT_EQ(VenliJNI::c_initializeI2C(5.0f), 1);
  EXPECT_EQ(HalSim::I2c::openedPorts(), std::vector<std::int32_t>{1});
  ASSERT_EQ(traffic().size(), 1u);
  EXPECT_EQ(traffic()[0].kind, TestI2c::Kind::Read);
  EXPECT_EQ(traffic()[0].bytes.size(), 1u);
  EXPECT_EQ(VenliJNI::c_isConnected(), 1);
  EXPECT_EQ(out.text(), "");
}

// As on a real bus where nothing acknowledges the board's address.
TEST_F(Venli, WithoutABoardInitialisationGives0AndPrintsNothing) {
  Sleeps::Instant instant;
  HalSim::I2c::setAcknowledged(false);
  CapturedStdout out;
  EXPECT_EQ(VenliJNI::c_initializeI2C(5.0f), 0);
  EXPECT_EQ(VenliJNI::c_isConnected(), 0);
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 0);
  EXPECT_EQ(VenliJNI::c_getVoltage(1), 0.0f);
  EXPECT_EQ(out.text(), "");
}

TEST_F(Venli, FailedReadGivesZero) {
  Sleeps::Instant instant;
  initialize();
  // The failure applies to the next read only, so both writes before it succeed. The failed read
  // appears in the log with zero bytes and the failed mark.
  HalSim::I2c::failNext(TestI2c::Kind::Read);
  queueRegister(0x7FF0);  // left for the next read
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 0);
  EXPECT_EQ(traffic(), (std::vector{write({1, 196, 128}), write({0, 0}), read({0, 0}, true)}));
}

TEST_F(Venli, FailedWritesStillReadTheRegister) {
  Sleeps::Instant instant;
  initialize();
  // Each call fails one write, so two are needed to cover both the configuration and the register
  // selection.
  HalSim::I2c::failNext(TestI2c::Kind::Write);
  HalSim::I2c::failNext(TestI2c::Kind::Write);
  queueRegister(0x7FF0);
  // A failed write does not end the conversion: the result is whatever the register holds, here
  // 2047, and the caller gets no sign that the configuration was not taken.
  EXPECT_EQ(VenliJNI::c_getRawValue(0), 2047);
  EXPECT_EQ(traffic(),
            (std::vector{write({1, 196, 128}, true), write({0, 0}, true), read({0x7F, 0xF0})}));
  HalSim::I2c::failNext(TestI2c::Kind::Write);
  queueRegister(0x1230);
  EXPECT_EQ(VenliJNI::getDiff(0x0000), 0x23);
}

// A count of zero or less, or a null buffer, is reported as failed before the platform is reached,
// which the empty log confirms.
TEST_F(Venli, ReadWithoutCountOrBufferFailsWithoutTransfer) {
  unsigned char buffer[2] = {};
  EXPECT_EQ(VenliJNI::readI2C(0, buffer), 1);
  EXPECT_EQ(VenliJNI::readI2C(-1, buffer), 1);
  EXPECT_EQ(VenliJNI::readI2C(std::numeric_limits<std::int32_t>::min(), buffer), 1);
  EXPECT_EQ(VenliJNI::readI2C(2, nullptr), 1);
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
}

TEST_F(Venli, TransferResultsAreFailedFlags) {
  unsigned char buffer[2] = {};
  const unsigned char bytes[3] = {1, 2, 3};
  // Here 0 means success and 1 failure, the reverse of c_initializeI2C() and c_isConnected(),
  // which give 1 when the board answers.
  EXPECT_EQ(VenliJNI::readI2C(2, buffer), 0);
  EXPECT_EQ(VenliJNI::writeI2C(0x102, 7), 0);
  EXPECT_EQ(VenliJNI::writeBulkI2C(bytes, 3), 0);
  EXPECT_EQ(VenliJNI::writeRegister(bytes, 1), 0);
  HalSim::I2c::setAcknowledged(false);
  EXPECT_EQ(VenliJNI::readI2C(2, buffer), 1);
  EXPECT_EQ(VenliJNI::writeI2C(0, 0), 1);
  EXPECT_EQ(VenliJNI::writeBulkI2C(bytes, 3), 1);
  EXPECT_EQ(VenliJNI::writeRegister(bytes, 3), 1);
  // writeI2C sends the low 8 bits of its register number.
  EXPECT_EQ(traffic()[1], write({0x02, 7}));
}

// --- Settings --------------------------------------------------------------

struct Multiplier {
  std::int32_t gain;
  float multiplier;
};

void PrintTo(const Multiplier& m, std::ostream* os) { *os << "gain " << m.gain; }

class MultiplierOf : public Venli, public ::testing::WithParamInterface<Multiplier> {};

TEST_P(MultiplierOf, FollowsTheGainOnlyWhenUpdated) {
  initialize();
  VenliJNI::setGain(GetParam().gain);
  // Setting the gain alone leaves the multiplier at the 1.0 from initialisation; only
  // updateMultiplierToVolts() derives it anew.
  EXPECT_EQ(VenliJNI::getMultiplier(), 1.0f);
  VenliJNI::updateMultiplierToVolts();
  EXPECT_EQ(VenliJNI::getMultiplier(), GetParam().multiplier);
  EXPECT_EQ(VenliJNI::getGain(), GetParam().gain);
}

// The last three gains are not among the six known steps and fall back to a multiplier of 1.0.
INSTANTIATE_TEST_SUITE_P(Table, MultiplierOf,
                         ::testing::Values(Multiplier{0, 3.0f}, Multiplier{512, 2.0f},
                                           Multiplier{1024, 1.0f}, Multiplier{1536, 0.5f},
                                           Multiplier{2048, 0.25f}, Multiplier{2560, 0.125f},
                                           Multiplier{100, 1.0f}, Multiplier{3072, 1.0f},
                                           Multiplier{-1, 1.0f}));

struct Settings {
  std::int32_t mode;
  std::int32_t gain;
  std::int32_t sampleRate;
  std::uint8_t configMsb;  // channel 0
  std::uint8_t configLsb;
};

void PrintTo(const Settings& s, std::ostream* os) {
  *os << "mode " << s.mode << ", gain " << s.gain << ", rate " << s.sampleRate;
}

class ConfigurationWord : public Venli, public ::testing::WithParamInterface<Settings> {};

TEST_P(ConfigurationWord, OrsTheStoredSettingsUnmasked) {
  Sleeps::Instant instant;
  initialize();
  VenliJNI::setMode(GetParam().mode);
  VenliJNI::setGain(GetParam().gain);
  VenliJNI::setSampleRate(GetParam().sampleRate);
  // The getters return the settings exactly as stored, even those with bits that do not fit the
  // configuration word.
  EXPECT_EQ(VenliJNI::getMode(), GetParam().mode);
  EXPECT_EQ(VenliJNI::getSampleRate(), GetParam().sampleRate);
  VenliJNI::c_getRawValue(0);
  ASSERT_FALSE(traffic().empty());
  EXPECT_EQ(traffic()[0], write({1, GetParam().configMsb, GetParam().configLsb}));
}

// The settings are combined by OR with 0xC000 for channel 0, so the first row is 0xC000 | 0x0100 |
// 0x0400 | 0x0080 = 0xC580. Bits above 15 fall away when the two bytes are taken, and a mode of -1
// sets every bit, hiding the channel and the other settings.
INSTANTIATE_TEST_SUITE_P(Values, ConfigurationWord,
                         ::testing::Values(Settings{256, 1024, 128, 0xC5, 0x80},  // single-shot
                                           Settings{0, 0, 0, 0xC0, 0x00},
                                           Settings{0, 0x0E00, 0x00E0, 0xCE, 0xE0},
                                           Settings{0x10000, 0, 0x13, 0xC0, 0x13},  // bits > 15
                                           Settings{-1, 0, 0, 0xFF, 0xFF}));

TEST_F(Venli, InitialisationResetsSettingsButNotCalibration) {
  initialize(3.3f);
  // Each setting is moved off its default first, so that the values after the second
  // initialisation can only come from a reset.
  VenliJNI::setMode(256);
  VenliJNI::setGain(0);
  VenliJNI::setSampleRate(0);
  VenliJNI::updateMultiplierToVolts();
  VenliJNI::setCalibration(1, 0, 700);
  EXPECT_EQ(VenliJNI::c_initializeI2C(5.0f), 1);
  EXPECT_EQ(VenliJNI::getMode(), 0);
  EXPECT_EQ(VenliJNI::getGain(), 1024);
  EXPECT_EQ(VenliJNI::getSampleRate(), 128);
  EXPECT_EQ(VenliJNI::getMultiplier(), 1.0f);
  EXPECT_EQ(VenliJNI::vRef.load(), 5.0f);
  EXPECT_EQ(VenliJNI::getCalibration(1, 0), 700);
  // Initialising twice opens the port twice, with no check for an earlier open.
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(Venli, CloseReleasesPort1AndChangesNoState) {
  Sleeps::Instant instant;
  initialize(3.0f);
  VenliJNI::setMode(256);
  VenliJNI::setCalibration(0, 1, 900);
  VenliJNI::c_closeI2C();
  EXPECT_EQ(HalSim::I2c::closedPorts(), std::vector<std::int32_t>{1});
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
  EXPECT_EQ(VenliJNI::getMode(), 256);
  EXPECT_EQ(VenliJNI::getCalibration(0, 1), 900);
  // Conversions still go to the platform.
  queueRegister(0x4000);
  // Raw 1024 with a reference of 3.0 gives 1.5, so the reference voltage has also survived the
  // close.
  EXPECT_EQ(VenliJNI::c_getVoltage(0), 1.5f);
  EXPECT_EQ(traffic().size(), 3u);
}

// The arguments are the value, the input range and the output range. The function does not clamp:
// -5 on 0 to 10 maps to 150 on the falling range 100 to 0. An empty input range gives NaN for a
// value on it and infinity for one above, so a caller that needs a bounded result must clamp it.
TEST(VenliMapf, ScalesInSinglePrecision) {
  EXPECT_EQ(VenliJNI::mapf(5, 0, 10, 0, 100), 50.0f);
  EXPECT_EQ(VenliJNI::mapf(0.5f, 0, 1, 10, 20), 15.0f);
  EXPECT_EQ(VenliJNI::mapf(-5, 0, 10, 100, 0), 150.0f);
  EXPECT_TRUE(std::isnan(VenliJNI::mapf(1, 1, 1, 0, 1)));
  EXPECT_EQ(VenliJNI::mapf(2, 1, 1, 0, 1), std::numeric_limits<float>::infinity());
}

}  // namespace
