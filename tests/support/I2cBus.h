// Checking the traffic on the simulated I2C bus as a table of transactions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "sim/HalSimI2c.h"
#include "tests/support/Frames.h"

namespace TestI2c {

using Bytes = std::vector<std::uint8_t>;
using HalSim::I2c::Kind;

// One transfer as the board saw it: written bytes, or the bytes a read got.
struct Transaction {
  Kind kind;
  Bytes bytes;
  bool failed = false;

  bool operator==(const Transaction&) const = default;
};

inline Transaction write(Bytes bytes, bool failed = false) {
  return {Kind::Write, std::move(bytes), failed};
}
// A read of `bytes.size()` bytes that returned them (zeros, if it failed).
inline Transaction read(Bytes bytes, bool failed = false) {
  return {Kind::Read, std::move(bytes), failed};
}

inline void PrintTo(const Transaction& t, std::ostream* os) {
  *os << (t.kind == Kind::Write ? "write" : "read") << (t.failed ? " (failed)" : "") << " {";
  for (std::size_t i = 0; i < t.bytes.size(); ++i) *os << (i ? ", " : "") << int{t.bytes[i]};
  *os << "}";
}

// The recorded transfers, all of which must go to the board's port and address.
inline std::vector<Transaction> traffic() {
  std::vector<Transaction> seen;
  for (const auto& t : HalSim::I2c::transfers()) {
    EXPECT_EQ(t.port, HalSim::I2c::kBoardPort);
    EXPECT_EQ(t.address, HalSim::I2c::kBoardAddress);
    const bool failed = t.result < 0;
    Bytes bytes = t.bytes;
    if (t.kind == Kind::Read && failed) bytes.assign(static_cast<std::size_t>(t.count), 0);
    seen.push_back({t.kind, std::move(bytes), failed});
  }
  return seen;
}

// Resets the simulated platform (CAN and I2C) and the sleep log.
class BusTest : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    TestFrames::SimTest::SetUp();
    HalSim::I2c::reset();
  }
};

}  // namespace TestI2c
