// Reading and writing a signal (protocol/Signals.h) for layouts the file may
// come to have: any start bit, any length up to 32, signed or not, against
// the bit-by-bit reference.
#include "protocol/Signals.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "tests/protocol/SignalBits.h"

namespace {

namespace Dbc = Orvex::Dbc;

TEST(Signals, ReadAndWriteEveryLayout) {
  const struct {
    unsigned startBit, length;
    bool isSigned;
    std::int64_t raw;
  } rows[] = {
      {0, 1, false, 1},          {63, 1, false, 1},         {5, 3, false, 6},
      {4, 12, false, 0xABC},     {4, 12, true, -1},         {4, 12, true, -2048},
      {4, 12, true, 2047},       {7, 9, true, -256},        {0, 32, false, 0xFFFFFFFF},
      {32, 32, true, INT32_MIN}, {31, 32, true, INT32_MAX}, {13, 17, false, 0x1ABCD},
      {56, 8, true, -128},       {3, 2, true, -2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "bits " << row.startBit << "+" << row.length << ", raw "
                                    << row.raw);
    const Dbc::Signal signal{"S", row.startBit, row.length, row.isSigned, 1, 1, 0.0};
    EXPECT_EQ(Dbc::rawValue(SignalBits::frameWith({{signal, row.raw}}), signal), row.raw);
    const Orvex::Frame written = Dbc::frameOf(Dbc::place(signal, row.raw));
    EXPECT_EQ(SignalBits::read(written, signal), row.raw);
    const Dbc::Signal only[] = {signal};
    EXPECT_TRUE(SignalBits::restIsZero(written, {"M", 0, 8, "", "", only}));
  }
}

// The factor is a ratio: 1/100 divides, as the readings do; an offset adds.
TEST(Signals, PhysicalValueScalesAndOffsets) {
  const Dbc::Signal hundredths{"S", 8, 8, false, 1, 100, 0.0};
  EXPECT_EQ(Dbc::physicalValue(SignalBits::frameWith({{hundredths, 35}}), hundredths), 35 / 100.0);
  const Dbc::Signal offset{"S", 0, 8, true, 1, 2, -40.0};
  EXPECT_EQ(Dbc::physicalValue(SignalBits::frameWith({{offset, -3}}), offset), -3 / 2.0 - 40.0);
}

}  // namespace
