// Heartbeats: every open controller's, every 100 ms on absolute deadlines,
// with the rule of two looks at the robot's enabled state.
#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

// The deadlines hold however late the steps come: no drift.
TEST_F(EngineTest, HeartbeatsKeepTheirDeadlines) {
  open(Kind::Quad, 1);
  const Micros opened = bus.time;
  int step = 0;
  // Steps come up to 7 ms late, as a loaded machine wakes the thread.
  while (bus.time < opened + ms(10'000)) {
    const OrvexLib::Engine::Step next = engine.step(bus.time);
    bus.time = std::max(next.next, bus.time + 1) + ms(step++ % 8);
  }
  const auto beats = bus.sentTo(Api::heartbeatActive, 1);
  ASSERT_GE(beats.size(), 99u);
  EXPECT_EQ(beats.front().at, opened) << "the first at the open";
  for (std::size_t i = 1; i < beats.size(); ++i) {
    const Micros deadline = opened + static_cast<Micros>(i) * ms(100);
    EXPECT_GE(beats[i].at, deadline) << i;
    EXPECT_LT(beats[i].at, deadline + ms(8)) << i;
  }
}

TEST_F(EngineTest, EveryControllerGetsEachBeat) {
  open(Kind::Quad, 1);
  open(Kind::Small, 2);
  run(ms(1000));
  EXPECT_EQ(bus.sentTo(Api::heartbeatActive, 1).size(), 10u);
  EXPECT_EQ(bus.sentTo(Api::heartbeatActive, 2).size(), 10u);
  for (const Sent& frame : bus.sent) {
    EXPECT_EQ(frame.data, Orvex::Frame{});
    EXPECT_NE(numberOf(frame.identifier), 0);
  }
}

// The first goes out with the open, before any command the opener sends
// next (a controller takes none before it); a refused one at the next step.
TEST_F(EngineTest, TheFirstBeatGoesWithTheOpen) {
  open(Kind::Small, 4);
  ASSERT_EQ(bus.sentTo(Api::heartbeatActive, 4).size(), 1u);
  bus.sendStatus = [](std::uint32_t) { return -1; };
  open(Kind::Small, 5);
  EXPECT_TRUE(bus.sentTo(Api::heartbeatActive, 5).empty());
  bus.sendStatus = [](std::uint32_t) { return 0; };
  engine.step(bus.time);
  EXPECT_EQ(bus.sentTo(Api::heartbeatActive, 5).size(), 1u);
  EXPECT_EQ(bus.sentTo(Api::heartbeatActive, 4).size(), 1u) << "one a period";
}

struct LooksCase {
  const char* name;
  std::vector<bool> looks;  // the enabled state at each look of one beat
  std::optional<std::uint32_t> sent;
  int looksTaken;
};

class TwoLooks : public EngineTest, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(TwoLooks, DecideTheBeat) {
  const LooksCase& c = GetParam();
  std::size_t look = 0;
  bus.enabledNow = [&] { return look < c.looks.size() ? static_cast<bool>(c.looks[look++]) : false; };
  open(Kind::Small, 8);
  engine.step(bus.time);
  EXPECT_EQ(static_cast<int>(look), c.looksTaken);
  ASSERT_EQ(bus.sent.size(), c.sent ? 1u : 0u);
  if (c.sent) {
    EXPECT_EQ(bus.sent[0].identifier, id(*c.sent, 8));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TwoLooks,
    ::testing::Values(LooksCase{"Disabled", {false}, Api::heartbeatInactive, 1},
                      LooksCase{"EnabledTwice", {true, true}, Api::heartbeatActive, 2},
                      LooksCase{"BeingDisabled", {true, false}, std::nullopt, 2}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace FakeBusTest
