// Late and odd replies: whatever the delay, and however a controller
// misbehaves (answering every other time, twice, late and then on time), no
// channel's reading ever shows another channel's value; a slow controller
// refreshes more slowly.
#include <array>
#include <map>

#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

// A four-channel controller whose current replies carry 10 + the channel,
// each sent as `timing(n)` says for the n-th current request: the delays
// of its copies (none: not answered).
using Timing = std::function<std::vector<Micros>(int request)>;

class Misbehaving : public EngineTest {
 protected:
  // Reads the four currents every 20 ms for `duration`; counts the values
  // taken and those that were not the channel's own.
  void runWith(const Timing& timing, Micros duration) {
    int requests = 0;
    bus.answer = [&, timing](std::uint32_t identifier, const Orvex::Frame& request) {
      std::vector<Answer> answers;
      if (apiOf(identifier) != Api::currentQuery) return answers;
      for (const Micros delay : timing(requests++)) {
        answers.push_back({Api::currentReply, {static_cast<std::uint8_t>(10 + request[0])}, delay});
      }
      return answers;
    };
    const int device = open(Kind::Quad, 5);
    std::array<std::uint32_t, 4> updates{};
    Micros nextRead = bus.time;
    run(duration, [&] {
      if (bus.time < nextRead) return;
      nextRead += ms(20);
      read(device, Cells::kQuadCurrent, 4);
      for (int channel = 0; channel < 4; ++channel) {
        const OrvexLib::Sample sample = sampleOf(device, Cells::kQuadCurrent + channel);
        if (sample.updates == updates[static_cast<std::size_t>(channel)]) continue;
        updates[static_cast<std::size_t>(channel)] = sample.updates;
        ++taken;
        if (sample.value != 10 + channel) ++wrong;
      }
    });
    health_ = health(device);
  }

  int taken = 0;
  int wrong = 0;
  OrvexLib::HealthState health_{};
};

// One row per delay, from on time to long past the wait: each current is
// its own channel's, and a steadily late controller is still read.
class Delays : public Misbehaving, public ::testing::WithParamInterface<int> {};

TEST_P(Delays, NeverGiveAnotherChannelsValue) {
  const Micros delay = ms(GetParam());
  ::testing::internal::CaptureStderr();
  runWith([delay](int) { return std::vector<Micros>{delay}; }, ms(6000));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(wrong, 0) << "of " << taken;
  // Once it has learnt the delay, one exchange per delay (at least the pause).
  const Micros exchange = std::max(delay, ms(10)) + ms(1);
  EXPECT_GE(taken, static_cast<int>(ms(5000) / exchange)) << "a steadily late controller is read";
  EXPECT_EQ(health_, OrvexLib::HealthState::Answering);
}

INSTANTIATE_TEST_SUITE_P(Sweep, Delays,
                         ::testing::Values(0, 5, 10, 11, 15, 21, 29, 30, 31, 35, 50, 80, 100, 150,
                                           200),
                         [](const auto& row) { return std::to_string(row.param) + "ms"; });

struct PatternCase {
  const char* name;
  Timing timing;
};

class Patterns : public Misbehaving, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(Patterns, NeverGiveAnotherChannelsValue) {
  ::testing::internal::CaptureStderr();
  runWith(GetParam().timing, ms(6000));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(wrong, 0) << "of " << taken;
  EXPECT_GT(taken, 10) << "it is still read";
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, Patterns,
    ::testing::Values(
        PatternCase{"EveryOtherTime",
                    [](int n) { return n % 2 ? std::vector<Micros>{} : std::vector<Micros>{ms(10)}; }},
        PatternCase{"Twice", [](int) { return std::vector<Micros>{ms(10), ms(15)}; }},
        PatternCase{"TwiceLate", [](int) { return std::vector<Micros>{ms(10), ms(45)}; }},
        PatternCase{"LateThenOnTime",
                    [](int n) { return std::vector<Micros>{n % 2 ? ms(10) : ms(40)}; }},
        PatternCase{"LateOnceInTen",
                    [](int n) { return std::vector<Micros>{n % 10 == 3 ? ms(120) : ms(10)}; }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace FakeBusTest
