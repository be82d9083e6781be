// The 2026 platform's CAN time base, 32-bit milliseconds, extended past its
// wrap (every 49.7 days): each count read is placed nearest the last one
// seen, forward or back, however many wraps lie behind.
#include <gtest/gtest.h>

#include <cstdint>

#include "orvexlib/link/Extend.h"

namespace {

struct ExtendCase {
  const char* name;
  std::uint64_t recent;  // the last extended count seen
  std::uint64_t ticks;   // the 32-bit count read now
  std::uint64_t expected;
};

constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;

class Extend : public ::testing::TestWithParam<ExtendCase> {};

TEST_P(Extend, PlacesTheCountNearestTheLastSeen) {
  const ExtendCase& c = GetParam();
  EXPECT_EQ(OrvexLib::extendFrom<32>(c.recent, c.ticks), c.expected);
  EXPECT_EQ(OrvexLib::extendFrom<64>(c.recent, c.ticks), c.ticks) << "a 64-bit clock is as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, Extend,
    ::testing::Values(
        ExtendCase{"FirstLook", 0, 12345, 12345},
        ExtendCase{"Forward", 1000, 1500, 1500},
        ExtendCase{"BackALittle", 1500, 1000, 1000},  // a stamp older than the last look
        ExtendCase{"AcrossTheWrap", kWrap - 10, 5, kWrap + 5},
        ExtendCase{"BackAcrossTheWrap", kWrap + 5, kWrap - 10, kWrap - 10},
        ExtendCase{"ManyWrapsOn", 7 * kWrap + 100, 200, 7 * kWrap + 200},
        ExtendCase{"JustUnderHalf", 0x10, 0x10 + (kWrap / 2) - 1, 0x10 + (kWrap / 2) - 1},
        ExtendCase{"HalfAWrapBackIsBack", kWrap + 0x10, 0x10 + kWrap / 2, kWrap / 2 + 0x10}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
