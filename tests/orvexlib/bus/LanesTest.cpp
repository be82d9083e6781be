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

}  // namespace
}  // namespace FakeBusTest
