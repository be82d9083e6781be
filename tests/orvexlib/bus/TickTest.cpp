// One tick for every device: with every reading of every device read, the
// bus thread wakes no more often than the protocol needs (the heartbeats'
// 100 ms grid and one look per pause, or per pause and lateness when the
// controllers answer late), however many devices and whenever each was
// opened; with many devices, no more often than the robot controller's
// transmit queue needs: its 10 frames, of which the engine fills 6 (the
// rest left for commands), hold a handful of frames a wake-up.
#include <cmath>

#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

struct TickCase {
  const char* name;
  int quads, smalls;
  int lateMs;  // how much later than their pause the controllers answer
};

// The least wake-ups a second: every heartbeat, and every reply looked for
// as soon as it can be there (the two grids meet only when replies are on
// time: both models' pauses divide the heartbeat period).
double floorOf(const TickCase& c) {
  const double quad = c.quads > 0 ? 1000.0 / (10 + c.lateMs) : 0.0;
  const double small = c.smalls > 0 ? 1000.0 / (100 + c.lateMs) : 0.0;
  if (c.lateMs == 0) return std::max({quad, small, 10.0});
  return 10.0 + std::max(quad, small) + (c.quads > 0 && c.smalls > 0 ? small : 0.0);
}

class Ticks : public EngineTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Ticks, WakeUpsStayNearTheProtocolsFloor) {
  const TickCase& c = GetParam();
  bus.answer = [late = ms(c.lateMs)](std::uint32_t identifier, const Orvex::Frame& request) {
    const Micros pause = numberOf(identifier) > 32 ? ms(100) : ms(10);
    return answering(pause + late, [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{1, 1, 1, 1}; })(
        identifier, request);
  };
  // Four-channel controllers at 1-32, single-channel ones at 33-63, opened
  // 7 ms apart: out of step with one another at first.
  std::vector<std::pair<int, int>> devices;  // slot index, cells read
  for (int i = 0; i < c.quads; ++i) {
    devices.push_back({open(Kind::Quad, 1 + i), Cells::kQuadTexts});
    run(ms(7));
  }
  for (int i = 0; i < c.smalls; ++i) {
    devices.push_back({open(Kind::Small, 33 + i), Cells::kSmallTexts});
    run(ms(7));
  }
  const auto readAll = [&] {
    for (const auto& [device, cells] : devices) read(device, 0, cells);
  };
  ::testing::internal::CaptureStderr();
  run(ms(3000), readAll);
  const int before = bus.wakeUps;
  const std::size_t sentBefore = bus.sent.size();
  run(ms(5000), readAll);
  ::testing::internal::GetCapturedStderr();
  const double perSecond = (bus.wakeUps - before) / 5.0;
  const double sendsPerSecond = static_cast<double>(bus.sent.size() - sentBefore) / 5.0;
  const double queueFloor = sendsPerSecond / OrvexLib::kFramesInHand;
  // Every controller's heartbeat goes out at the period's start: past a hand
  // of frames, each further hand takes a wake-up of its own.
  const double beatHands = std::ceil((c.quads + c.smalls) / static_cast<double>(OrvexLib::kFramesInHand));
  const double grid = floorOf(c) + 10.0 * (beatHands - 1);
  // Lanes spread over the queue's pace no longer all share a wake-up, and
  // the heartbeats go out first at their deadline (within a tick), before
  // lanes due with them: where the queue sets the floor, a little more is
  // allowed.
  const double floor = std::max(grid, queueFloor);
  EXPECT_LE(perSecond, (queueFloor > grid ? 1.35 : 1.15) * floor)
      << "floor " << grid << ", the queue's " << queueFloor;
  // Every reading refreshed all the while.
  for (const auto& [device, cells] : devices) {
    EXPECT_EQ(sampleOf(device, 0).state, OrvexLib::kFresh) << device;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Ticks,
    ::testing::Values(TickCase{"OneQuad", 1, 0, 0}, TickCase{"FourQuads", 4, 0, 0},
                      TickCase{"SixteenQuads", 16, 0, 0}, TickCase{"ThirtyTwoQuads", 32, 0, 0},
                      TickCase{"OneSmall", 0, 1, 0}, TickCase{"ThirtyOneSmalls", 0, 31, 0},
                      TickCase{"Both", 16, 16, 0}, TickCase{"OneQuadLate", 1, 0, 3},
                      TickCase{"SixteenQuadsLate", 16, 0, 3}, TickCase{"SixteenSmallsLate", 0, 16, 3}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace FakeBusTest
