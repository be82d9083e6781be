// The bus budget through the C functions, on stepped time: past the budget
// the load planned stays within it, and the readings marked slow give way
// before the others.
#include <algorithm>
#include <vector>

#include "tests/orvexlib/api/SteppedFixture.h"

namespace ApiTest {
namespace {

// Fully read, their polls and their own periodic frames want more than the
// 80 % budget.
constexpr int kQuads = 8;
constexpr double kBudget = 0.80;

TEST_F(Stepped, PastTheBudgetTheSlowReadingsGiveWayFirst) {
  std::vector<OrvexLib_Handle> quads;
  for (int number = 1; number <= kQuads; ++number) {
    OrvexSim::addQuad(number);
    quads.push_back(open(OrvexLib_openQuad, number));
    for (int channel = 0; channel < 4; ++channel) {
      ASSERT_EQ(OrvexLib_setPriority(quads.back(), ORVEXLIB_READING_SPEED_RPM, channel,
                                     ORVEXLIB_PRIORITY_SLOW),
                ORVEXLIB_OK);
    }
  }
  // The oldest each kind of reading got at the loop's reads, after a second.
  Micros oldestSpeed = 0;
  Micros oldestCurrent = 0;
  int cycle = 0;
  cycles(150, [&] {
    const Micros now = OrvexLib_nowMicros();
    for (const OrvexLib_Handle quad : quads) {
      OrvexLib_readValue(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0);
      for (int channel = 0; channel < 4; ++channel) {
        OrvexLib_Sample speed{};
        OrvexLib_Sample current{};
        OrvexLib_read(quad, ORVEXLIB_READING_SPEED_RPM, channel, &speed);
        OrvexLib_read(quad, ORVEXLIB_READING_CURRENT_AMPS, channel, &current);
        if (cycle < 50) continue;
        oldestSpeed = std::max(oldestSpeed, now - speed.receivedMicros);
        oldestCurrent = std::max(oldestCurrent, now - current.receivedMicros);
      }
    }
    ++cycle;
  });
  OrvexLib_BusLoad load{};
  ASSERT_EQ(OrvexLib_busLoad(&load), ORVEXLIB_OK);
  EXPECT_EQ(load.stretched, 1);
  EXPECT_GT(load.wanted, load.planned);
  EXPECT_LE(load.planned + load.periodic, kBudget + 1e-9);
  EXPECT_GT(oldestSpeed, oldestCurrent) << "the slow readings spaced out first";
}

}  // namespace
}  // namespace ApiTest
