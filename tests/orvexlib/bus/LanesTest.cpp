// A round per lane: each reply identifier runs its exchanges one after the
// other, as soon as the last ends, whatever the other lanes do: a
// four-channel temperature refreshes every pause, its four currents (one
// lane) every four; a slow lane holds up no other.
#include <algorithm>
#include <vector>

#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

// The 99th percentile of the ages seen.
Micros p99(std::vector<Micros> ages) {
  std::sort(ages.begin(), ages.end());
  return ages[ages.size() * 99 / 100];
}

TEST_F(EngineTest, EachLaneRefreshesAsOftenAsItAllows) {
  // Speeds answered late, at the end of their wait: they must not slow the rest.
  bus.answer = [](std::uint32_t identifier, const Orvex::Frame& request) {
    const Micros delay = apiOf(identifier) == Api::speedQuery ? ms(29) : ms(10);
    return answering(delay, [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{1, 2}; })(
        identifier, request);
  };
  const int device = open(Kind::Quad, 3);
  std::vector<Micros> temperatureAges, currentAges, speedAges;
  Micros nextRead = bus.time;
  run(ms(5000), [&] {
    if (bus.time < nextRead) return;
    nextRead += ms(20);
    read(device, 0, Cells::kQuadTicks);
    if (bus.time < ms(6000)) return;  // settled
    temperatureAges.push_back(bus.time - sampleOf(device, Cells::kQuadTemperature).receivedMicros);
    currentAges.push_back(bus.time - sampleOf(device, Cells::kQuadCurrent + 2).receivedMicros);
    speedAges.push_back(bus.time - sampleOf(device, Cells::kQuadSpeed + 1).receivedMicros);
  });
  EXPECT_LE(p99(temperatureAges), ms(20));
  EXPECT_LE(p99(currentAges), ms(40) + ms(2));
  // Four exchanges of the speeds' wait (and a wake-up put off to share one).
  EXPECT_LE(p99(speedAges), 4 * (ms(29) + ms(1)) + ms(2));
}

// Every wake-up late, as a loaded machine or a coarse timer wakes the thread
// (a Windows timer's millisecond and more): each lane still starts at the
// cycle point it waited for, and its readings refresh every cycle and the
// lateness.
TEST_F(EngineTest, LanesGoWhenEveryWakeUpIsLate) {
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{1, 2}; });
  const int quad = open(Kind::Quad, 3);
  const int small = open(Kind::Small, 4);
  std::vector<Micros> quadAges, smallAges;
  Micros nextRead = bus.time;
  const Micros settled = bus.time + ms(1000);
  int step = 0;
  bus.time += ms(2);  // the first wake-up late too
  while (bus.time < settled + ms(3000)) {
    if (bus.time >= nextRead) {
      nextRead += ms(20);
      read(quad, 0, Cells::kQuadTicks);
      read(small, 0, Cells::kSmallTicks);
      if (bus.time >= settled) {
        quadAges.push_back(bus.time - sampleOf(quad, Cells::kQuadTemperature).receivedMicros);
        smallAges.push_back(bus.time - sampleOf(small, Cells::kSmallCurrent).receivedMicros);
      }
    }
    const OrvexLib::Engine::Step next = engine.step(bus.time);
    bus.time = std::max(next.next, bus.time + 1) + ms(1) + ms(step++ % 3);  // 1 to 3 ms late
  }
  EXPECT_LE(p99(quadAges), 2 * (ms(10) + ms(3)) + ms(1));
  EXPECT_LE(p99(smallAges), 2 * (ms(100) + ms(3)) + ms(20));
}

}  // namespace
}  // namespace FakeBusTest
