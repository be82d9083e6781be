// The simulated sensor board through the platform's I2C calls: what its
// converter sends for the volts at its inputs, its registers, and its place
// on the bus.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <thread>
#include <vector>

#include "simulation/devices/OrvexSim.h"
#include "platform/Platform.h"
#include "tests/support/devices/Devices.h"
#include "tests/support/platform/I2cBus.h"

namespace {

namespace Devices = OrvexSim;
using TestDevices::BoardTest;
using TestI2c::Bytes;
using TestI2c::kBoardPort;
using TestI2c::readBoard;
using TestI2c::writeBoard;

// Selects the register with a write, then reads its two bytes, MSB first. The write carries one
// data byte, and the board stores a register only from two, so the pointer moves and the register
// keeps its value. The pointer stays on `reg` afterwards, which some tests rely on for a following
// plain readBoard.
std::uint16_t readRegister(std::uint8_t reg) {
  writeBoard({reg, 0});
  const Bytes bytes = readBoard(2);
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Configuration fields.
constexpr std::uint16_t kStart = 0x8000;
// Without this bit the converter runs continuously and converts afresh at each read of the
// conversion register.
constexpr std::uint16_t kSingleShot = 0x0100;
// Leaves the code unaffected: 1.0 V on AIN0 at pga 2 gives 0x3E80 with it and without.
constexpr std::uint16_t kRate = 0x0080;
// Three bits, 12 to 14: `pair` must be 0 to 7, since 8 would land on the start bit.
constexpr std::uint16_t mux(int pair) { return static_cast<std::uint16_t>(pair << 12); }
// Bits 9 to 11: `range` must be 0 to 7, since 8 << 9 is 0x1000, the lowest mux bit.
constexpr std::uint16_t pga(int range) { return static_cast<std::uint16_t>(range << 9); }

// Writes register 1, MSB first, and leaves the pointer there. With kStart set the conversion
// happens on this write, so inputs have to be set beforehand.
void configure(std::uint16_t word) {
  writeBoard({1, static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)});
}

// Sets all the inputs, so that a row's zeros are applied too and no earlier voltage enters a
// difference.
void setInputs(const std::array<double, 4>& volts) {
  for (int input = 0; input < Devices::kBoardInputs; ++input) {
    Devices::setBoardVoltage(input, volts[static_cast<std::size_t>(input)]);
  }
}

// --- Conversion codes ------------------------------------------------------------

struct Conversion {
  int mux;
  int pga;
  std::array<double, 4> volts;
  std::uint16_t expected;  // the conversion register
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row in place of
// its bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << "mux " << c.mux << ", pga " << c.pga << ", AIN0 " << c.volts[0] << " V";
}

class ConversionCode : public BoardTest, public ::testing::WithParamInterface<Conversion> {};

// The signed 12-bit code sits in the upper bits with four zeros below: 1000 is 0x3E8 and reads
// 0x3E80; -500 is 0xE0C in two's complement and reads 0xE0C0.
TEST_P(ConversionCode, IsTwelveBitsLeftJustified) {
  const Conversion& c = GetParam();
  setInputs(c.volts);
  configure(kStart | mux(c.mux) | pga(c.pga) | kSingleShot | kRate);
  EXPECT_EQ(readRegister(0), c.expected);
  EXPECT_EQ(Devices::boardRegister(0), c.expected);
}

// At 1 mV a count these are 500, 250, 125 and 1000. Pairs 0 to 3 are differences (AIN0-AIN1,
// AIN0-AIN3, AIN1-AIN3, AIN2-AIN3), pairs 4 to 7 single inputs: pair 2 gives 250 - 1000 = -750.
constexpr std::array<double, 4> kPairVolts{0.5, 0.25, 0.125, 1.0};

// A count is the full scale divided by 2048: 6.144 V makes it 3 mV, so 3.0 V is 1000. The positive
// end is one count short of the full scale, so 2.048 V at pga 2 would be 2048 and is held at 2047,
// while -2.048 V fits as -2048.
INSTANTIATE_TEST_SUITE_P(
    FullScales, ConversionCode,
    ::testing::Values(Conversion{4, 0, {3.0, 0, 0, 0}, 0x3E80},       // 1000 of +-6.144 V
                      Conversion{4, 0, {-6.144, 0, 0, 0}, 0x8000},    // -2048
                      Conversion{0, 1, {0, 1.0, 0, 0}, 0xE0C0},       // -500 of +-4.096 V
                      Conversion{4, 1, {4.094, 0, 0, 0}, 0x7FF0},     // 2047
                      Conversion{4, 2, {1.0, 0, 0, 0}, 0x3E80},       // 1 mV a count
                      Conversion{4, 2, {-2.048, 0, 0, 0}, 0x8000},    // lowest code
                      Conversion{4, 2, {2.048, 0, 0, 0}, 0x7FF0},     // clipped to 2047
                      Conversion{4, 2, {5.0, 0, 0, 0}, 0x7FF0},       // clipped
                      Conversion{4, 2, {-5.0, 0, 0, 0}, 0x8000},      // clipped
                      Conversion{4, 3, {0.5, 0, 0, 0}, 0x3E80},       // +-1.024 V
                      Conversion{4, 4, {0.256, 0, 0, 0}, 0x4000},     // +-0.512 V
                      Conversion{4, 5, {0.128, 0, 0, 0}, 0x4000},     // +-0.256 V
                      Conversion{4, 6, {0.128, 0, 0, 0}, 0x4000},     // +-0.256 V
                      Conversion{4, 7, {-0.128, 0, 0, 0}, 0xC000}));  // +-0.256 V

// To the nearest count on both sides of zero: cutting off the fraction would fail the 1.51 rows,
// rounding down the -0.49 one.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ConversionCode,
    ::testing::Values(Conversion{4, 2, {0.00149, 0, 0, 0}, 0x0010},     // 1.49 -> 1
                      Conversion{4, 2, {0.00151, 0, 0, 0}, 0x0020},     // 1.51 -> 2
                      Conversion{4, 2, {-0.00151, 0, 0, 0}, 0xFFE0},    // -1.51 -> -2
                      Conversion{4, 2, {-0.00049, 0, 0, 0}, 0x0000}));  // -0.49 -> 0

INSTANTIATE_TEST_SUITE_P(InputPairs, ConversionCode,
                         ::testing::Values(Conversion{0, 2, kPairVolts, 0x0FA0},    // 250
                                           Conversion{1, 2, kPairVolts, 0xE0C0},    // -500
                                           Conversion{2, 2, kPairVolts, 0xD120},    // -750
                                           Conversion{3, 2, kPairVolts, 0xC950},    // -875
                                           Conversion{4, 2, kPairVolts, 0x1F40},    // 500
                                           Conversion{5, 2, kPairVolts, 0x0FA0},    // 250
                                           Conversion{6, 2, kPairVolts, 0x07D0},    // 125
                                           Conversion{7, 2, kPairVolts, 0x3E80}));  // 1000

// --- Registers and the register pointer ------------------------------------

TEST_F(BoardTest, ConfigurationReadsBackWithStartBitShown) {
  EXPECT_EQ(readRegister(1), 0x8583);  // power-up value
  configure(0x1234);
  EXPECT_EQ(Devices::boardRegister(1), 0x1234);
  EXPECT_EQ(readRegister(1), 0x9234);
}

TEST_F(BoardTest, PointerStaysUntilTheNextWrite) {
  configure(0x0583);
  // Each read returns the register pointed at, MSB first; further bytes repeat it.
  EXPECT_EQ(readBoard(1), (Bytes{0x85}));
  EXPECT_EQ(readBoard(3), (Bytes{0x85, 0x83, 0x85}));
  // A full write moves the pointer as well as storing, so the next read needs no selection.
  writeBoard({2, 0x12, 0x34});
  EXPECT_EQ(readBoard(2), (Bytes{0x12, 0x34}));
  // The pointer byte alone selects a register and leaves its contents as they were.
  writeBoard({1});
  EXPECT_EQ(readBoard(2), (Bytes{0x85, 0x83}));
  EXPECT_EQ(readRegister(3), 0x7FFF);
}

// The write still moves the pointer to register 0, which is why the plain read below returns the
// conversion.
TEST_F(BoardTest, ConversionRegisterIgnoresWrites) {
  Devices::setBoardVoltage(0, 1.0);
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  writeBoard({0, 0x12, 0x34});
  EXPECT_EQ(readBoard(2), (Bytes{0x3E, 0x80}));
  EXPECT_EQ(Devices::boardRegister(0), 0x3E80);
}

TEST_F(BoardTest, SingleShotConvertsOnlyWhenStarted) {
  Devices::setBoardVoltage(1, 1.0);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  // Changed after the conversion: the result must stay at 1000 counts until another start.
  Devices::setBoardVoltage(1, 0.5);
  EXPECT_EQ(readRegister(0), 0x3E80);
  configure(mux(5) | pga(2) | kSingleShot);  // no start bit
  EXPECT_EQ(readRegister(0), 0x3E80);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x1F40);
}

TEST_F(BoardTest, ContinuousModeConvertsAtEveryRead) {
  // No start bit is needed here, and the voltage may change after the configuration.
  configure(mux(6) | pga(2));
  Devices::setBoardVoltage(2, 0.25);
  EXPECT_EQ(readRegister(0), 0x0FA0);
  Devices::setBoardVoltage(2, 0.5);
  // The pointer is still on register 0, so this read alone makes a new conversion: 500 counts,
  // 0x1F40.
  EXPECT_EQ(readBoard(2), (Bytes{0x1F, 0x40}));
}

TEST_F(BoardTest, IncompleteOrInvalidInputIsHarmless) {
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  writeBoard({1, 0x12});  // one data byte: nothing stored
  EXPECT_EQ(Devices::boardRegister(1), kStart | mux(4) | pga(2) | kSingleShot);
  Devices::setBoardVoltage(0, std::numeric_limits<double>::quiet_NaN());
  Devices::setBoardVoltage(1, std::numeric_limits<double>::infinity());
  Devices::setBoardVoltage(4, 1.0);  // no such input
  Devices::setBoardVoltage(-1, 1.0);
  // A single shot has to be started again to take in the new voltages. NaN then converts to 0, and
  // infinity on AIN1 is clipped to 2047.
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x0000);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x7FF0);
  EXPECT_EQ(Devices::boardRegister(4), 0);
  EXPECT_EQ(Devices::boardRegister(-1), 0);
}

// --- On the bus and off it ---------------------------------------------------

// The platform's callbacks carry no address: the board answers them all on
// its port, and nothing on the other.
TEST_F(BoardTest, AnswersEveryAddressOnItsPortOnly) {
  // Filled with a value the board would not send here, so that an untouched buffer can be told
  // from a zero answer.
  std::uint8_t bytes[2] = {0xAA, 0xAA};
  EXPECT_EQ(Platform::readI2c(kBoardPort, 0x49, bytes, 2), 0);
  EXPECT_EQ(bytes[0], 0x00);  // the conversion register, pointed at on power-up
  writeBoard({1});
  EXPECT_EQ(Platform::readI2c(kBoardPort, 0x10, bytes, 2), 0);
  EXPECT_EQ(bytes[0], 0x85);
  const std::uint8_t configuration[3] = {1, 0x12, 0x34};
  // The platform reports success though no board took the bytes, so only the register below shows
  // that the write went nowhere.
  EXPECT_EQ(Platform::writeI2c(0, TestI2c::kBoardAddress, configuration, 3), 0);
  EXPECT_EQ(Devices::boardRegister(1), 0x8583);
  std::uint8_t untouched[2] = {0xAA, 0xAA};
  Platform::readI2c(0, TestI2c::kBoardAddress, untouched, 2);
  EXPECT_EQ(untouched[0], 0xAA);
}

TEST_F(BoardTest, OffTheBusItAnswersNothingAndKeepsItsInputs) {
  Devices::setBoardVoltage(3, 1.0);
  configure(0x1234);
  Devices::setBoardConnected(false);
  EXPECT_FALSE(Devices::boardConnected());
  // Starts as a failure, so the 0 expected below must have been set by the read.
  std::int32_t result = HalSim::I2c::kTransferFailed;
  EXPECT_EQ(readBoard(2, &result), (Bytes{0xAA, 0xAA}));
  EXPECT_EQ(result, 0);  // the platform reports it done all the same
  configure(kStart | mux(7) | pga(2) | kSingleShot);
  EXPECT_EQ(Devices::boardRegister(1), 0x1234);  // the write reached nothing
  // Put back on, it starts as at power-up, with its inputs as they were.
  Devices::setBoardConnected(true);
  EXPECT_TRUE(Devices::boardConnected());
  EXPECT_EQ(Devices::boardRegister(1), 0x8583);
  EXPECT_EQ(readBoard(2), (Bytes{0x00, 0x00}));  // pointer 0, nothing converted yet
  configure(kStart | mux(7) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x3E80);
}

// Only a change from off to on is a power-up. Here both the configuration and the pointer at
// register 1 survive; a restart would read 0x00, 0x00 from register 0.
TEST_F(BoardTest, PuttingItOnAgainChangesNothing) {
  configure(0x1234);
  Devices::setBoardConnected(true);
  EXPECT_EQ(readBoard(2), (Bytes{0x92, 0x34}));
}

// Unlike setBoardConnected(false), removeAll also clears the voltages: the 1.0 V set first no
// longer shows in the conversion.
TEST_F(BoardTest, RemovingAllDevicesTakesItOffWithItsInputsAtZero) {
  Devices::setBoardVoltage(0, 1.0);
  configure(0x1234);
  Devices::removeAll();
  EXPECT_FALSE(Devices::boardConnected());
  EXPECT_EQ(readBoard(2), (Bytes{0xAA, 0xAA}));
  Devices::setBoardConnected(true);
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x0000);
}

// Each thread has its own input and the matching single-input pair, but configuration and pointer
// are shared, so the codes read depend on the interleaving and are not checked.
TEST_F(BoardTest, ConcurrentUseIsSafe) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kRounds; ++i) {
        Devices::setBoardVoltage(t, 0.001 * i);
        configure(kStart | mux(4 + t) | pga(2));
        readBoard(2);
        Devices::boardRegister(0);
        // Takes the board off at rounds 20, 60, 100 and so on, and puts it back at 40, 80, 120,
        // while the other threads go on using it.
        if (t == 0 && i % 20 == 0) Devices::setBoardConnected(i % 40 == 0);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // One write and one read a round, 2 * 4 * 200 = 1600 transfers, counted whether the board was on
  // the bus or not.
  EXPECT_EQ(HalSim::I2c::transfers().size(), std::size_t{2 * kThreads * kRounds});
}

}  // namespace
