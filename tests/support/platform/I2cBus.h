// Checking the traffic on the simulated I2C bus as a table of transactions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Platform.h"
#include "protocol/Ads1015.h"
#include "standin/control/HalSimI2c.h"
#include "tests/support/platform/Frames.h"

namespace TestI2c {

using Bytes = std::vector<std::uint8_t>;
using HalSim::I2c::Kind;

// Where the driver finds the sensor board: its port, and the converter's
// address, which only the recorded transfers show.
constexpr std::int32_t kBoardPort = Venli::kPort;
constexpr std::int32_t kBoardAddress = 0x48;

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
    EXPECT_EQ(t.port, kBoardPort);
    EXPECT_EQ(t.address, kBoardAddress);
    const bool failed = t.result < 0;
    Bytes bytes = t.bytes;
    if (t.kind == Kind::Read && failed) bytes.assign(static_cast<std::size_t>(t.count), 0);
    seen.push_back({t.kind, std::move(bytes), failed});
  }
  return seen;
}

// A write of `bytes` to the board's port and address, through the platform.
inline std::int32_t writeBoard(const Bytes& bytes) {
  return Platform::writeI2c(kBoardPort, kBoardAddress, bytes.data(),
                            static_cast<std::int32_t>(bytes.size()));
}

// A read of `count` bytes from the board's port and address into a buffer of
// 0xAA, which it returns; `result` gets the platform's result.
inline Bytes readBoard(std::int32_t count, std::int32_t* result = nullptr) {
  Bytes buffer(static_cast<std::size_t>(count), 0xAA);
  const std::int32_t r = Platform::readI2c(kBoardPort, kBoardAddress, buffer.data(), count);
  if (result != nullptr) *result = r;
  return buffer;
}

// Resets the stand-in (CAN and I2C) and clears the sleep log: a bus with
// nothing on it.
class BusTest : public TestFrames::SimTest {};

}  // namespace TestI2c
