// The device API with the simulation's timing paused and stepped, as teams
// unit-test robot code: paused, nothing moves; each step runs exactly that
// much of the bus (heartbeats, exchanges, the simulated controllers' replies
// and motors) before it returns, however fast the steps come; and a run is
// the same every time.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/orvexlib/api/SteppedFixture.h"

namespace ApiTest {
namespace {

using namespace std::chrono_literals;

constexpr int kNumber = 3;

struct StepCase {
  const char* name;
  Micros step;  // each step of the platform's clock
};

class Steps : public Stepped, public ::testing::WithParamInterface<StepCase> {
 protected:
  // A robot loop of a second of platform time, stepped by the row's step:
  // every 20 ms it commands the motor and reads the temperature and a
  // current. The temperatures and their receive times, in order.
  std::vector<std::pair<double, Micros>> second(OrvexLib_Handle quad) {
    std::vector<std::pair<double, Micros>> seen;
    for (Micros t = 0; t < 1'000'000; t += GetParam().step) {
      if (t % kCycle == 0) {
        EXPECT_EQ(OrvexLib_setSpeed(quad, 0, 0.5), ORVEXLIB_OK);
        OrvexLib_Sample sample{};
        OrvexLib_read(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, &sample);
        OrvexLib_readValue(quad, ORVEXLIB_READING_CURRENT_AMPS, 0);
        if (sample.state == ORVEXLIB_FRESH &&
            (seen.empty() || seen.back().second != sample.receivedMicros)) {
          seen.emplace_back(sample.value, sample.receivedMicros);
        }
      }
      HALSIM_StepTiming(static_cast<std::uint64_t>(GetParam().step));
    }
    return seen;
  }
};

TEST_P(Steps, RunTheBusByExactlyTheirTime) {
  OrvexSim::addQuad(kNumber);
  OrvexSim::setTemperature(kNumber, 31.25);
  const OrvexLib_Handle quad = open(OrvexLib_openQuad, kNumber);
  const Micros start = OrvexLib_nowMicros();
  const auto seen = second(quad);
  EXPECT_EQ(OrvexLib_nowMicros() - start, 1'000'000) << "the steps, and nothing else";
  // Heartbeats on their grid: at the open, and every 100 ms of platform time.
  const auto beats = beatsTo(kNumber, start);
  EXPECT_EQ(beats.size(), 11u);
  EXPECT_EQ(longestGap(beats), 100'000);
  // The temperature refreshed all the while, each reply stamped on the
  // platform's clock no later than it was read, its age within its floor.
  // (One new value a read at most: a read every cycle, or every step where
  // the steps are longer.)
  ASSERT_GT(seen.size(), 1'000'000 / std::max(GetParam().step, kCycle) * 3 / 4);
  for (const auto& [value, received] : seen) EXPECT_EQ(value, 31.25);
  OrvexLib_Sample sample{};
  ASSERT_EQ(OrvexLib_read(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, &sample), ORVEXLIB_OK);
  EXPECT_EQ(sample.state, ORVEXLIB_FRESH);
  EXPECT_LE(OrvexLib_nowMicros() - sample.receivedMicros, 20'000 + GetParam().step);
  // The commands reached the motor: it turns.
  EXPECT_GT(OrvexSim::motorRpm(kNumber, 0), 1000.0);
}

TEST_P(Steps, GiveTheSameRunEveryTime) {
  std::vector<std::vector<std::pair<double, Micros>>> runs;
  for (int run = 0; run < 2; ++run) {
    OrvexSim::addQuad(kNumber);
    OrvexSim::setTemperature(kNumber, 20.0 + run);  // told apart, else the same
    HALSIM_RestartTiming();
    OrvexLib_Handle quad = 0;
    ASSERT_EQ(OrvexLib_openQuad(kNumber, &quad), ORVEXLIB_OK);
    auto seen = second(quad);
    for (auto& [value, received] : seen) value -= run;
    runs.push_back(seen);
    ASSERT_EQ(OrvexLib_close(quad), ORVEXLIB_OK);
    OrvexSim::removeAll();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

INSTANTIATE_TEST_SUITE_P(Timing, Steps,
                         ::testing::Values(StepCase{"OneMillisecond", 1'000},
                                           StepCase{"TwentyMilliseconds", kCycle},
                                           StepCase{"HundredMilliseconds", 100'000}),
                         [](const auto& row) { return std::string(row.param.name); });

// Paused and not stepped, nothing moves, however long the real wait.
TEST_F(Stepped, PausedNothingMoves) {
  OrvexSim::addQuad(kNumber);
  const OrvexLib_Handle quad = open(OrvexLib_openQuad, kNumber);
  HALSIM_StepTiming(0);  // the bus thread asleep on its notifier
  const std::size_t sent = HalSim::sentFrames().size();
  const Micros now = OrvexLib_nowMicros();
  for (int i = 0; i < 30; ++i) {
    OrvexLib_readValue(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0);
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(OrvexLib_nowMicros(), now);
  EXPECT_EQ(HalSim::sentFrames().size(), sent);
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0), ORVEXLIB_NEVER_RECEIVED);
}

// A board read once as it opens, on paused time: that input is converted
// and fresh a step of a robot cycle later.
TEST_F(Stepped, ABoardReadOnceIsConvertedAStepLater) {
  OrvexSim::setBoardConnected(true);
  OrvexLib_Handle board = 0;
  ASSERT_EQ(OrvexLib_openBoard(OrvexSim::kBoardPort, 2.048, &board), ORVEXLIB_OK);
  OrvexLib_readValue(board, ORVEXLIB_READING_INPUT_RAW, 0);
  HALSIM_StepTiming(kCycle);
  EXPECT_EQ(OrvexLib_readState(board, ORVEXLIB_READING_INPUT_RAW, 0), ORVEXLIB_FRESH);
  EXPECT_EQ(OrvexLib_close(board), ORVEXLIB_OK);
}

// Fifty robot cycles stepped far faster than real time: every command reaches
// the motor, every reading refreshes, as at real time.
TEST_F(Stepped, FasterThanRealTimeAllStillHappens) {
  OrvexSim::addQuad(kNumber);
  const OrvexLib_Handle quad = open(OrvexLib_openQuad, kNumber);
  cycles(50, [&] {
    EXPECT_EQ(OrvexLib_setSpeed(quad, 1, -0.4), ORVEXLIB_OK);
    OrvexLib_readValue(quad, ORVEXLIB_READING_SPEED_RPM, 1);
  });
  EXPECT_LT(OrvexSim::motorRpm(kNumber, 1), -1000.0);
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_SPEED_RPM, 1), ORVEXLIB_FRESH);
}

}  // namespace
}  // namespace ApiTest
