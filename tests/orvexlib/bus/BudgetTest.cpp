// The bus budget: past it, every device's polls are spaced out evenly (the
// slow ones first), the readings' ages grow in proportion and stay fresh
// while their replies come on plan, the heartbeats keep their period and no
// device's health flaps.
#include <algorithm>
#include <map>
#include <vector>

#include "orvexlib/bus/Budget.h"
#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;
using OrvexLib::HealthState;

struct BudgetCase {
  const char* name;
  int quads;
  bool halfSlow;  // the speeds of every device marked slow
};

class Budget : public EngineTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(Budget, SpacesPollsOutEvenly) {
  const BudgetCase& c = GetParam();
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{1, 2, 3, 4}; });
  std::vector<int> devices;
  const Micros grid = bus.time;  // the heartbeats' deadlines: from the first open on
  for (int i = 0; i < c.quads; ++i) {
    devices.push_back(open(Kind::Quad, 1 + i));
    if (c.halfSlow) {
      for (int s = 0; s < 4; ++s) {
        OrvexLib::slotAt(devices.back()).priority[static_cast<std::size_t>(Cells::kQuadSpeed + s)] = OrvexLib::Priority::Slow;
      }
    }
  }
  const auto readAll = [&] {
    for (int device : devices) read(device, 0, Cells::kQuadTexts);
  };
  ::testing::internal::CaptureStderr();
  run(ms(3000), readAll);
  const std::size_t beatsBefore = bus.sent.size();
  std::map<int, std::vector<Micros>> currentAges, speedAges;
  bool allFresh = true, steady = true;
  Micros nextRead = bus.time;
  run(ms(4000), [&] {
    readAll();
    if (bus.time < nextRead) return;
    nextRead += ms(20);
    for (int device : devices) {
      const OrvexLib::Sample current = sampleOf(device, Cells::kQuadCurrent + 1);
      const OrvexLib::Sample speed = sampleOf(device, Cells::kQuadSpeed + 3);
      allFresh = allFresh && current.state == OrvexLib::kFresh && speed.state == OrvexLib::kFresh;
      steady = steady && health(device) == HealthState::Answering;
      currentAges[device].push_back(bus.time - current.receivedMicros);
      speedAges[device].push_back(bus.time - speed.receivedMicros);
    }
  });
  const std::string lines = ::testing::internal::GetCapturedStderr();
  const OrvexLib::LoadFigures& figures = engine.figures();
  // The controllers' periodic frames within the budget too: they share the
  // wire. Where they and the heartbeats alone pass it (32 controllers and
  // more), every reading is asked once a second, no less often.
  const bool over = c.quads * 10 * OrvexLib::kFrameSeconds + figures.periodic > 0.80;  // 10 beats a second
  if (!over) {
    EXPECT_LE(figures.planned + figures.periodic, 0.80 + 0.01);
  }
  EXPECT_EQ(figures.stretched, figures.wanted + figures.periodic > 0.80);
  EXPECT_EQ(lines.find("spaced out") != std::string::npos, figures.stretched) << lines;
  EXPECT_TRUE(allFresh) << "a stretched reading is fresh while its replies come on plan";
  EXPECT_TRUE(steady) << "no device's health changed";
  // Each reading's age follows its planned period, the same on every device.
  for (int device : devices) {
    const auto& schedule = *std::find_if(engine.devices().begin(), engine.devices().end(),
                                         [&](const auto& d) { return d.index == device; });
    for (const auto& [ages, cell] : {std::pair{&currentAges, Cells::kQuadCurrent + 1},
                                     std::pair{&speedAges, Cells::kQuadSpeed + 3}}) {
      std::vector<Micros> seen = (*ages)[device];
      std::sort(seen.begin(), seen.end());
      const Micros period = schedule.polls[static_cast<std::size_t>(cell)].period;
      if (over) {
        EXPECT_EQ(period, ms(1000)) << device << " cell " << cell;
      }
      // Within its period, and the few milliseconds the transmit queue's pace
      // and the shared wake-ups add where many lanes ask at once; and no
      // fresher than it (the oldest a read every 20 ms sees of a value
      // refreshed each period is at least the period less 20 ms).
      EXPECT_LE(seen.back(), period * 23 / 20 + ms(5)) << device << " cell " << cell;
      EXPECT_GE(seen.back(), period - ms(20)) << device << " cell " << cell;
    }
  }
  // Heartbeats every 100 ms to every device, stretched or not: each on the
  // grid of deadlines, at most its leeway (a tick), a shared wake-up (1 ms)
  // and the time the transmit queue takes for every controller's (6 frames a
  // millisecond) after it.
  std::map<int, std::vector<Micros>> beats;
  for (std::size_t i = beatsBefore; i < bus.sent.size(); ++i) {
    if (apiOf(bus.sent[i].identifier) == Api::heartbeatActive) {
      beats[numberOf(bus.sent[i].identifier)].push_back(bus.sent[i].at);
    }
  }
  ASSERT_EQ(beats.size(), static_cast<std::size_t>(c.quads));
  const Micros most = ms(1) / 2 + ms(1) + ms(1) * (c.quads / 6 + 1);
  for (const auto& [number, times] : beats) {
    for (std::size_t i = 0; i < times.size(); ++i) {
      const Micros late = (times[i] - grid) % ms(100);
      EXPECT_LE(late, most) << number << " beat " << i;
    }
    EXPECT_EQ(times.size(), 40u) << number;  // 4 s: no beat lost, none added
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Budget,
    ::testing::Values(BudgetCase{"Four", 4, false}, BudgetCase{"Eight", 8, false},
                      BudgetCase{"Sixteen", 16, false}, BudgetCase{"ThirtyTwo", 32, false},
                      BudgetCase{"SixtyThree", 63, false}, BudgetCase{"SixteenSpeedsSlow", 16, true}),
    [](const auto& row) { return std::string(row.param.name); });

// Slow readings are spaced out first: with the speeds marked slow, seven
// controllers' currents and temperatures keep their fastest refresh (seven
// fully read want 4200 frames a second of the 3530 the budget leaves beside
// their heartbeats and periodic frames).
TEST_F(EngineTest, SlowReadingsAreSpacedOutFirst) {
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{1, 2}; });
  std::vector<int> devices;
  for (int i = 0; i < 7; ++i) {
    devices.push_back(open(Kind::Quad, 1 + i));
    for (int s = 0; s < 4; ++s) {
      OrvexLib::slotAt(devices.back()).priority[static_cast<std::size_t>(Cells::kQuadSpeed + s)] = OrvexLib::Priority::Slow;
    }
  }
  ::testing::internal::CaptureStderr();
  run(ms(1000), [&] {
    for (int device : devices) read(device, 0, Cells::kQuadTexts);
  });
  ::testing::internal::GetCapturedStderr();
  for (const auto& device : engine.devices()) {
    EXPECT_EQ(device.polls[Cells::kQuadCurrent].period, ms(40));
    EXPECT_EQ(device.polls[Cells::kQuadTemperature].period, ms(10));
    EXPECT_GT(device.polls[Cells::kQuadSpeed].period, ms(40));
  }
}

}  // namespace
}  // namespace FakeBusTest
