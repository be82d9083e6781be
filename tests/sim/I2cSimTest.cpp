// The simulated I2C bus and its model of the Venli board's converter, through
// the platform calls.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/HalSimShared.h"
#include "platform/Platform.h"
#include "sim/HalSim.h"
#include "tests/support/I2cBus.h"

namespace {

using HalSim::I2c::kBoardAddress;
using HalSim::I2c::kBoardPort;
using HalSim::I2c::Kind;
using HalSim::I2c::kTransferFailed;
using TestI2c::BusTest;
using TestI2c::Bytes;

// The first byte selects the register and stays in force for later reads; two more bytes, high
// byte first, are the value to store. Returns the number of bytes written, or kTransferFailed.
std::int32_t writeBoard(const Bytes& bytes) {
  return Platform::writeI2c(kBoardPort, kBoardAddress, bytes.data(),
                            static_cast<std::int32_t>(bytes.size()));
}

// Reads `count` bytes into a buffer of 0xAA, returning the buffer.
Bytes readBoard(std::int32_t count, std::int32_t* result = nullptr) {
  // The fill value lets a caller see which bytes a short or failed read left alone.
  Bytes buffer(static_cast<std::size_t>(count), 0xAA);
  const std::int32_t r = Platform::readI2c(kBoardPort, kBoardAddress, buffer.data(), count);
  if (result != nullptr) *result = r;
  return buffer;
}

// The extra 0 after the register number stores nothing, because the model needs two data bytes to
// write a register; the call only moves the pointer. The value arrives high byte first, so 0x85,
// 0x83 becomes 0x8583. Each call adds two transfers to the record, which matters to the cases that
// count them.
std::uint16_t readRegister(std::uint8_t reg) {
  writeBoard({reg, 0});
  const Bytes bytes = readBoard(2);
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Configuration fields.
constexpr std::uint16_t kStart = 0x8000;
// Without this bit the model converts again at each read of the conversion register; with it, only
// when kStart is written too.
constexpr std::uint16_t kSingleShot = 0x0100;
// Does not affect the expected codes: 1 V with mux 4 and pga 2 reads 0x3E80 whether this bit is
// set or not.
constexpr std::uint16_t kRate = 0x0080;
// Takes 0 to 7, filling bits 12 to 14; 8 would spill into the start bit.
constexpr std::uint16_t mux(int pair) { return static_cast<std::uint16_t>(pair << 12); }
// Takes 0 to 7, filling bits 9 to 11, so 2 gives 0x0400; 8 would spill into the mux field.
constexpr std::uint16_t pga(int range) { return static_cast<std::uint16_t>(range << 9); }

// Writes register 1 high byte first: 0x1234 is sent as 1, 0x12, 0x34. It also leaves the pointer
// on register 1.
void configure(std::uint16_t word) {
  writeBoard({1, static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)});
}

// In single-shot mode call this before configure, because the start bit samples the inputs at that
// moment.
void setInputs(const std::array<double, 4>& volts) {
  for (int input = 0; input < 4; ++input) {
    HalSim::I2c::setInputVoltage(input, volts[static_cast<std::size_t>(input)]);
  }
}

// --- Conversion codes ------------------------------------------------------------

struct Conversion {
  int mux;
  int pga;
  std::array<double, 4> volts;
  std::uint16_t expected;  // the conversion register
};

void PrintTo(const Conversion& c, std::ostream* os) {
  *os << "mux " << c.mux << ", pga " << c.pga << ", AIN0 " << c.volts[0] << " V";
}

class ConversionCode : public BusTest, public ::testing::WithParamInterface<Conversion> {};

// The code is checked both as read over the bus and as held in the model, so an error in the
// transfer can be told from one in the conversion.
TEST_P(ConversionCode, IsTwelveBitsLeftJustified) {
  const Conversion& c = GetParam();
  setInputs(c.volts);
  configure(kStart | mux(c.mux) | pga(c.pga) | kSingleShot | kRate);
  EXPECT_EQ(readRegister(0), c.expected);
  EXPECT_EQ(HalSim::I2c::registerValue(0), c.expected);
}

// Mixed so that both polarities occur: pair 0 is AIN0 minus AIN1, 0.25 V, while pair 3 is AIN2
// minus AIN3, -0.875 V.
constexpr std::array<double, 4> kPairVolts{0.5, 0.25, 0.125, 1.0};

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

// At pga 2 a count is 1 mV, and the nearest count wins on both sides of zero: -1.51 becomes -2,
// which is -32 after the shift, or 0xFFE0. Exact halves are not covered.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ConversionCode,
    ::testing::Values(Conversion{4, 2, {0.00149, 0, 0, 0}, 0x0010},     // 1.49 -> 1
                      Conversion{4, 2, {0.00151, 0, 0, 0}, 0x0020},     // 1.51 -> 2
                      Conversion{4, 2, {-0.00151, 0, 0, 0}, 0xFFE0},    // -1.51 -> -2
                      Conversion{4, 2, {-0.00049, 0, 0, 0}, 0x0000}));  // -0.49 -> 0

// Mux 0 to 3 are differences between two inputs, and 4 to 7 are AIN0 to AIN3 on their own. Mux 2
// is AIN1 minus AIN3, 0.25 - 1.0 V: -750 counts, times 16 is -12000, or 0xD120.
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

TEST_F(BusTest, ConfigurationReadsBackWithStartBitShown) {
  EXPECT_EQ(readRegister(1), 0x8583);  // power-up value
  configure(0x1234);
  EXPECT_EQ(HalSim::I2c::registerValue(1), 0x1234);
  // The top bit is added only to what the bus returns: 0x1234 is stored and 0x9234 is read.
  EXPECT_EQ(readRegister(1), 0x9234);
}

TEST_F(BusTest, PointerStaysUntilTheNextWrite) {
  configure(0x0583);
  // Each read returns the register pointed at, MSB first; further bytes repeat it.
  EXPECT_EQ(readBoard(1), (Bytes{0x85}));
  EXPECT_EQ(readBoard(3), (Bytes{0x85, 0x83, 0x85}));
  writeBoard({2, 0x12, 0x34});
  EXPECT_EQ(readBoard(2), (Bytes{0x12, 0x34}));
  writeBoard({1});
  // A one-byte write moves the pointer and stores nothing.
  EXPECT_EQ(readBoard(2), (Bytes{0x85, 0x83}));
  EXPECT_EQ(readRegister(3), 0x7FFF);
}

// A write to register 0 still moves the pointer there, which is why the plain read that follows
// returns the conversion, 0x3E80, and not the 0x1234 just sent.
TEST_F(BusTest, ConversionRegisterIgnoresWrites) {
  HalSim::I2c::setInputVoltage(0, 1.0);
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  writeBoard({0, 0x12, 0x34});
  EXPECT_EQ(readBoard(2), (Bytes{0x3E, 0x80}));
  EXPECT_EQ(HalSim::I2c::registerValue(0), 0x3E80);
}

TEST_F(BusTest, SingleShotConvertsOnlyWhenStarted) {
  HalSim::I2c::setInputVoltage(1, 1.0);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  // Lowering the input after the conversion must not show. The register keeps the code for 1.0 V
  // through a configuration without the start bit, and changes to 500 counts, 0x1F40, only at the
  // next start.
  HalSim::I2c::setInputVoltage(1, 0.5);
  EXPECT_EQ(readRegister(0), 0x3E80);
  configure(mux(5) | pga(2) | kSingleShot);  // no start bit
  EXPECT_EQ(readRegister(0), 0x3E80);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x1F40);
}

TEST_F(BusTest, ContinuousModeConvertsAtEveryRead) {
  configure(mux(6) | pga(2));
  HalSim::I2c::setInputVoltage(2, 0.25);
  EXPECT_EQ(readRegister(0), 0x0FA0);
  HalSim::I2c::setInputVoltage(2, 0.5);
  // Reads without selecting the register again: the pointer is still on 0 from readRegister, and
  // the read alone must trigger the new conversion.
  EXPECT_EQ(readBoard(2), (Bytes{0x1F, 0x40}));
}

// Covers a truncated register write, unusable voltages and indexes out of range. NaN converts to
// 0, infinity clips to the highest code, inputs 4 and -1 are ignored, and asking for register 4
// yields 0.
TEST_F(BusTest, IncompleteOrInvalidInputIsHarmless) {
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  writeBoard({1, 0x12});  // one data byte: nothing stored
  EXPECT_EQ(HalSim::I2c::registerValue(1), kStart | mux(4) | pga(2) | kSingleShot);
  HalSim::I2c::setInputVoltage(0, std::numeric_limits<double>::quiet_NaN());
  HalSim::I2c::setInputVoltage(1, std::numeric_limits<double>::infinity());
  HalSim::I2c::setInputVoltage(4, 1.0);  // no such input
  HalSim::I2c::setInputVoltage(-1, 1.0);
  configure(kStart | mux(4) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x0000);
  configure(kStart | mux(5) | pga(2) | kSingleShot);
  EXPECT_EQ(readRegister(0), 0x7FF0);
  EXPECT_EQ(HalSim::I2c::registerValue(4), 0);
}

// --- The bus -------------------------------------------------------------------

TEST_F(BusTest, TransfersAreRecordedInOrder) {
  const auto start = HalSim::Clock::now();
  writeBoard({1, 0x85, 0x83});
  readBoard(2);
  // Port 2 has no board, so the transfer fails, yet it must still appear in the record with its
  // result.
  Platform::writeI2c(2, kBoardAddress, Bytes{7}.data(), 1);
  const auto transfers = HalSim::I2c::transfers();
  ASSERT_EQ(transfers.size(), 3u);
  EXPECT_EQ(transfers[0].kind, Kind::Write);
  EXPECT_EQ(transfers[0].count, 3);
  EXPECT_EQ(transfers[0].bytes, (Bytes{1, 0x85, 0x83}));
  EXPECT_EQ(transfers[0].result, 3);
  EXPECT_EQ(transfers[1].kind, Kind::Read);
  EXPECT_EQ(transfers[1].count, 2);
  EXPECT_EQ(transfers[1].bytes, (Bytes{0x85, 0x83}));
  EXPECT_EQ(transfers[1].result, 2);
  EXPECT_EQ(transfers[2].port, 2);
  EXPECT_EQ(transfers[2].result, kTransferFailed);
  // The comparisons allow equal times, since two neighbouring transfers may fall on the same clock
  // tick.
  EXPECT_LE(start, transfers[0].time);
  EXPECT_LE(transfers[0].time, transfers[1].time);
  EXPECT_LE(transfers[1].time, transfers[2].time);
  EXPECT_EQ(transfers[0].caller, std::this_thread::get_id());
  HalSim::I2c::clearTransfers();
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
}

TEST_F(BusTest, PortCallsAreRecorded) {
  // The open's status, which the driver's interface does not pass on.
  std::int32_t status = 5;
  // Status starts at 5 so that the 0 checked next must have been written by the call.
  HAL_InitializeI2C(1, &status);
  EXPECT_EQ(status, 0);
  Platform::openI2c(0);
  Platform::closeI2c(1);
  // The record is a history and not the set of open ports: port 1 stays listed although it has
  // been closed.
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(HalSim::I2c::closedPorts(), std::vector<std::int32_t>{1});
}

// The bus's records keep their newest entries, as the CAN records do.
TEST_F(BusTest, RecordsKeepTheirNewestEntriesUpToTheLimit) {
  // The limit applies to each record separately: after four rounds the transfers, opened ports and
  // closed ports each hold the entries of rounds 3 and 4.
  HalSim::setRecordLimit(2);
  std::int32_t status = 0;
  for (std::uint8_t i = 1; i <= 4; ++i) {
    writeBoard({i});
    HAL_InitializeI2C(i, &status);
    HAL_CloseI2C(i);
  }
  const auto transfers = HalSim::I2c::transfers();
  ASSERT_EQ(transfers.size(), 2u);
  EXPECT_EQ(transfers[0].bytes, Bytes{3});
  EXPECT_EQ(transfers[1].bytes, Bytes{4});
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(HalSim::I2c::closedPorts(), (std::vector<std::int32_t>{3, 4}));
  HalSim::reset();
}

// Varies the address and the port one at a time; the final read with both correct shows that the
// failures came from those and not from the buffer or count.
TEST_F(BusTest, OnlyTheBoardAddressOnPort1Answers) {
  std::uint8_t byte = 0;
  EXPECT_EQ(Platform::readI2c(kBoardPort, 0x49, &byte, 1), kTransferFailed);
  EXPECT_EQ(Platform::readI2c(0, kBoardAddress, &byte, 1), kTransferFailed);
  EXPECT_EQ(Platform::writeI2c(kBoardPort, 0x49, &byte, 1), kTransferFailed);
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 1), 1);
}

TEST_F(BusTest, AbsentBoardFailsEveryTransferAndLeavesTheBuffer) {
  HalSim::I2c::setBoardPresent(false);
  std::int32_t result = 0;
  EXPECT_EQ(readBoard(2, &result), (Bytes{0xAA, 0xAA}));
  EXPECT_EQ(result, kTransferFailed);
  EXPECT_EQ(writeBoard({1, 0x12, 0x34}), kTransferFailed);
  EXPECT_EQ(writeBoard({}), kTransferFailed);
  HalSim::I2c::setBoardPresent(true);
  EXPECT_EQ(readRegister(1), 0x8583);  // the failed write reached nothing
  // Failed transfers count too: one read and two writes while the board was absent, then the write
  // and read of readRegister.
  EXPECT_EQ(HalSim::I2c::transfers().size(), 5u);
}

// Each queueRead answers exactly one read, whatever the lengths: surplus bytes are discarded,
// missing ones leave the buffer as it was, and nothing carries over to the next read. Queued bytes
// are served even while the board is absent.
TEST_F(BusTest, QueuedBytesAnswerBeforeTheBoard) {
  writeBoard({1});  // point at the configuration
  HalSim::I2c::queueRead({1, 2, 3});
  HalSim::I2c::queueRead({4});
  EXPECT_EQ(readBoard(2), (Bytes{1, 2}));           // the third byte is dropped
  EXPECT_EQ(readBoard(3), (Bytes{4, 0xAA, 0xAA}));  // short: the rest stays
  EXPECT_EQ(readBoard(2), (Bytes{0x85, 0x83}));     // then the board
  HalSim::I2c::setBoardPresent(false);
  HalSim::I2c::queueRead({5, 6});
  std::int32_t result = 0;
  EXPECT_EQ(readBoard(2, &result), (Bytes{5, 6}));
  EXPECT_EQ(result, 2);
}

// Failures are counted for each kind, so two queued write failures hit the next two writes while
// the single read failure hits one read. A failed transfer has no other effect: the queued bytes
// and the power-up configuration both survive it.
TEST_F(BusTest, ChosenTransfersFail) {
  HalSim::I2c::queueRead({9, 9});
  HalSim::I2c::failNext(Kind::Read);
  HalSim::I2c::failNext(Kind::Write);
  HalSim::I2c::failNext(Kind::Write);
  std::int32_t result = 0;
  EXPECT_EQ(readBoard(2, &result), (Bytes{0xAA, 0xAA}));
  EXPECT_EQ(result, kTransferFailed);
  EXPECT_EQ(readBoard(2), (Bytes{9, 9}));  // the failed read took nothing
  EXPECT_EQ(writeBoard({1, 0, 0}), kTransferFailed);
  EXPECT_EQ(writeBoard({1, 0, 0}), kTransferFailed);
  EXPECT_EQ(HalSim::I2c::registerValue(1), 0x8583);
  EXPECT_EQ(writeBoard({1, 0, 0}), 3);
  EXPECT_EQ(HalSim::I2c::registerValue(1), 0x0000);
}

TEST_F(BusTest, InvalidArgumentsFail) {
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, nullptr, 2), kTransferFailed);
  std::uint8_t byte = 0;
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 0), kTransferFailed);
  EXPECT_EQ(Platform::writeI2c(kBoardPort, kBoardAddress, nullptr, 2), kTransferFailed);
  EXPECT_EQ(Platform::writeI2c(kBoardPort, kBoardAddress, &byte, -1), kTransferFailed);
  // Refused calls are recorded like other failed transfers.
  EXPECT_EQ(HalSim::I2c::transfers().size(), 4u);
}

// Switching recording off stops the transfer and port records but not the board, and what happened
// meanwhile is not added when recording resumes.
TEST_F(BusTest, RecordingCanBeSwitchedOff) {
  HalSim::I2c::setRecording(false);
  configure(0x1234);
  Platform::openI2c(1);
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
  EXPECT_TRUE(HalSim::I2c::openedPorts().empty());
  EXPECT_EQ(HalSim::I2c::registerValue(1), 0x1234);  // the board still works
  HalSim::I2c::setRecording(true);
  readBoard(1);
  EXPECT_EQ(HalSim::I2c::transfers().size(), 1u);
}

// Changes each kind of setting first, so anything reset left behind would break a check below: a
// pending failure, a queued byte or an absent board would spoil the first read.
TEST_F(BusTest, ResetRestoresThePowerUpBoard) {
  setInputs({1.0, 1.0, 1.0, 1.0});
  configure(0x1234);
  HalSim::I2c::setBoardPresent(false);
  HalSim::I2c::queueRead({1});
  HalSim::I2c::failNext(Kind::Read);
  HalSim::I2c::failNext(Kind::Write);
  HalSim::I2c::setRecording(false);
  HalSim::I2c::reset();
  EXPECT_EQ(readRegister(1), 0x8583);
  configure(kStart | mux(4) | pga(2));
  EXPECT_EQ(readRegister(0), 0x0000);
  // Two transfers for each readRegister and one for configure; the write made before the reset is
  // gone and recording is on again.
  EXPECT_EQ(HalSim::I2c::transfers().size(), 5u);
}

TEST_F(BusTest, PlatformFaultsCoverI2cCalls) {
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReadI2C);
  std::uint8_t byte = 0;
  EXPECT_THROW(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 1), std::runtime_error);
  // The fault is used up by the call that threw, so the same read now succeeds.
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 1), 1);
}

// Each thread has its own input, but all share one configuration register and one pointer, so the
// values read depend on timing and are not checked. Only the total is: 4 threads x 200 rounds x 2
// transfers is 1600, which requires a record limit of at least that many. registerValue adds no
// transfer.
TEST_F(BusTest, ConcurrentUseIsSafe) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kRounds; ++i) {
        HalSim::I2c::setInputVoltage(t, 0.001 * i);
        configure(kStart | mux(4 + t) | pga(2));
        readBoard(2);
        HalSim::I2c::registerValue(0);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(HalSim::I2c::transfers().size(), std::size_t{2 * kThreads * kRounds});
}

}  // namespace

namespace {

// Passed to the callbacks as their untyped param, so it must outlive their registration; the test
// cancels them before this local goes out of scope.
struct Seen {
  std::vector<bool> initialized;
  std::vector<std::uint8_t> written;
};

void onInitialized(const char*, void* param, const HAL_Value* value) {
  static_cast<Seen*>(param)->initialized.push_back(value->data.v_boolean != 0);
}

void onWrite(const char*, void* param, const unsigned char* buffer, unsigned int count) {
  auto& written = static_cast<Seen*>(param)->written;
  written.insert(written.end(), buffer, buffer + count);
}

// Replaces only the first byte, after the model has filled the buffer, so the test can tell the
// callback's answer from the board's.
void onRead(const char*, void*, unsigned char* buffer, unsigned int count) {
  if (count > 0) buffer[0] = 0x5A;
}

// The port's callbacks, as a device library registers them: told of the port
// opening and closing, given every byte written, and the last word on reads.
TEST_F(BusTest, PortCallbacksSeeOpenWritesReadsAndClose) {
  Seen seen;
  // The final 1 asks for an immediate call with the current state, which accounts for the leading
  // false in seen.initialized.
  const std::int32_t init =
      HALSIM_RegisterI2CInitializedCallback(kBoardPort, onInitialized, &seen, 1);
  const std::int32_t write = HALSIM_RegisterI2CWriteCallback(kBoardPort, onWrite, &seen);
  const std::int32_t read = HALSIM_RegisterI2CReadCallback(kBoardPort, onRead, nullptr);
  EXPECT_EQ(HALSIM_RegisterI2CReadCallback(7, onRead, nullptr), -1);
  std::int32_t status = 0;
  HAL_InitializeI2C(kBoardPort, &status);
  EXPECT_EQ(HALSIM_GetI2CInitialized(kBoardPort), 1);
  const std::uint8_t bytes[3] = {1, 0x85, 0x83};
  HAL_WriteI2C(kBoardPort, kBoardAddress, bytes, 3);
  std::uint8_t buffer[2] = {0, 0};
  EXPECT_EQ(HAL_ReadI2C(kBoardPort, kBoardAddress, buffer, 2), 2);
  // The write left the pointer on register 1, so the board alone would have answered 0x85 here.
  EXPECT_EQ(buffer[0], 0x5A);
  // Has to come before the cancellations, or the closing false would not be recorded.
  HAL_CloseI2C(kBoardPort);
  HALSIM_CancelI2CInitializedCallback(kBoardPort, init);
  HALSIM_CancelI2CWriteCallback(kBoardPort, write);
  HALSIM_CancelI2CReadCallback(kBoardPort, read);
  EXPECT_EQ(seen.initialized, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(seen.written, (std::vector<std::uint8_t>{1, 0x85, 0x83}));
}

}  // namespace
