// What a frame costs the bus and what the robot controller holds unsent,
// written out: the device API's budget and pacing, the simulated wire and
// the benchmarks' floors all take them from protocol/Wire.h.
#include "protocol/Wire.h"

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// 67 + 8n framed bits, and the worst case of stuffing on top, a bit a
// microsecond at 1 Mbit/s.
TEST(BusFrames, TakeTheirBitsStuffedAtTheirWorst) {
  const struct {
    std::size_t bytes;
    std::int64_t bits, micros;
  } rows[] = {{0, 67, 80}, {1, 75, 90}, {8, 131, 160}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.bytes << " bytes");
    EXPECT_EQ(Orvex::framedBits(row.bytes), row.bits);
    EXPECT_EQ(Orvex::frameMicros(row.bytes), row.micros);
  }
  EXPECT_EQ(Orvex::kLongestFrameMicros, 160);
}

TEST(BusFrames, RobotControllerHoldsTenUnsent) { EXPECT_EQ(Orvex::kRobotTransmitQueue, 10u); }

}  // namespace
