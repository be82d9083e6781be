// A faulty bus as a robot program sees it, one row per fault: after a second
// of it, the readings' values and states, a command's status, the device's
// health and its heartbeats. The platform injects each fault (the stand-in's
// controls); the controllers are the simulated ones, every channel's current
// set to its own value, so that a reading showing another's is caught.
// Stepped time: every row runs the same way each time, as fast as it can.
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "protocol/Ads1015.h"
#include "standin/control/HalSimFaults.h"
#include "standin/control/HalSimI2c.h"
#include "tests/orvexlib/api/SteppedFixture.h"
#include "tests/support/Wait.h"

namespace ApiTest {
namespace {

using namespace std::chrono_literals;
namespace Api = Orvex::Api;

constexpr int kNumber = 5;
constexpr double amps(int channel) { return 10.0 + channel; }

std::uint32_t id(std::uint32_t api, int number = kNumber) { return Orvex::identifierOf(api, number); }

// What the program saw during the fault and at its end.
struct Seen {
  int taken = 0;  // fresh values of the currents
  int wrong = 0;  // of which not the channel's own
  std::int32_t state = 0;   // channel 1's current, at the end
  OrvexLib_Status command = ORVEXLIB_OK;  // the last speed command's
  OrvexLib_Health health{};
  std::size_t beats = 0;  // heartbeats that went out
  Micros longestBeatGap = 0;
};

struct FaultCase {
  std::string name;
  std::function<void()> fault;
  std::function<void(const Seen&)> expect;
  int generation = 0;  // 0: both
};

void wrongNever(const Seen& seen) { EXPECT_EQ(seen.wrong, 0) << "of " << seen.taken; }

void stale(const Seen& seen, std::int32_t health) {
  wrongNever(seen);
  EXPECT_EQ(seen.state, ORVEXLIB_STALE);
  EXPECT_EQ(seen.health.state, health) << OrvexLib_healthText(seen.health.state);
}

void stillRead(const Seen& seen) {
  wrongNever(seen);
  // At 200 ms late, about one value every 210 ms once it is learnt.
  EXPECT_GT(seen.taken, 2) << "a controller that answers, however oddly, is read";
  EXPECT_EQ(seen.health.state, ORVEXLIB_HEALTH_ANSWERING) << OrvexLib_healthText(seen.health.state);
}

FaultCase late(int ms) {
  return {"Late" + std::to_string(ms) + "ms",
          [ms] {
            OrvexSim::setReplyTimings(kNumber, {{true, std::chrono::milliseconds(ms), 1}});
          },
          stillRead};
}

class Faults : public Stepped, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, AreSeenAsTheyAre) {
  const FaultCase& c = GetParam();
  if (c.generation != 0 && c.generation != ORVEX_PLATFORM) GTEST_SKIP() << "not this platform's";
  OrvexSim::addQuad(kNumber);
  OrvexSim::addQuad(kNumber + 1);  // a neighbour whose frames must never count
  for (int channel = 0; channel < 4; ++channel) {
    OrvexSim::setCurrentOverride(kNumber, channel, amps(channel));
    OrvexSim::setCurrentOverride(kNumber + 1, channel, 99.0);
  }
  const OrvexLib_Handle quad = open(OrvexLib_openQuad, kNumber);
  const OrvexLib_Handle neighbour = open(OrvexLib_openQuad, kNumber + 1);
  Seen seen;
  std::array<std::uint32_t, 4> updates{};
  const auto loop = [&] {
    OrvexLib_readValue(neighbour, ORVEXLIB_READING_CURRENT_AMPS, 1);
    for (int channel = 0; channel < 4; ++channel) {
      OrvexLib_Sample sample{};
      ASSERT_EQ(OrvexLib_read(quad, ORVEXLIB_READING_CURRENT_AMPS, channel, &sample), ORVEXLIB_OK);
      if (sample.state != ORVEXLIB_FRESH || sample.updates == updates[static_cast<std::size_t>(channel)]) continue;
      updates[static_cast<std::size_t>(channel)] = sample.updates;
      ++seen.taken;
      if (sample.value != amps(channel)) ++seen.wrong;
    }
    seen.command = OrvexLib_setSpeed(quad, 0, 0.25);
  };
  testing::internal::CaptureStderr();
  cycles(25, loop);  // half a second as it should be
  seen = Seen{};
  c.fault();
  const Micros from = OrvexLib_nowMicros() + 1;  // what went out after the fault
  cycles(50, loop);
  OrvexLib_Sample sample{};
  ASSERT_EQ(OrvexLib_read(quad, ORVEXLIB_READING_CURRENT_AMPS, 1, &sample), ORVEXLIB_OK);
  seen.state = sample.state;
  ASSERT_EQ(OrvexLib_health(quad, &seen.health), ORVEXLIB_OK);
  const auto beats = beatsTo(kNumber, from);
  seen.beats = beats.size();
  seen.longestBeatGap = longestGap(beats);
  testing::internal::GetCapturedStderr();
  c.expect(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    ::testing::Values(
        FaultCase{"NoneAtAll", [] {},
                  [](const Seen& seen) {
                    stillRead(seen);
                    EXPECT_GE(seen.taken, 4 * 20) << "each current every 45 ms or sooner";
                    EXPECT_EQ(seen.state, ORVEXLIB_FRESH);
                    EXPECT_EQ(seen.command, ORVEXLIB_OK);
                    EXPECT_GE(seen.beats, 10u);  // a second of them
                    EXPECT_LE(seen.longestBeatGap, 100'000 + 2'000);
                  }},
        // A reply of any delay is its own channel's, never the next's.
        late(5), late(21), late(31), late(50), late(100), late(200),
        FaultCase{"EveryOtherTime",
                  [] { OrvexSim::setReplyTimings(kNumber, {{true, 0ms, 1}, {false, 0ms, 1}}); },
                  [](const Seen& seen) {
                    wrongNever(seen);
                    EXPECT_GT(seen.taken, 4);
                  }},
        FaultCase{"Twice", [] { OrvexSim::setReplyTimings(kNumber, {{true, 0ms, 2}}); }, stillRead},
        FaultCase{"LateThenOnTime",
                  [] { OrvexSim::setReplyTimings(kNumber, {{true, 40ms, 1}, {true, 0ms, 1}}); },
                  [](const Seen& seen) {
                    wrongNever(seen);
                    EXPECT_GT(seen.taken, 4);
                  }},
        // What the platform reports in place of a reply is never taken for one.
        FaultCase{"AWarningForAFrame",
                  [] { HalSim::setReceiveStatus(id(Api::currentReply), HalSim::kEveryBit, 44087); },
                  [](const Seen& seen) {
                    stale(seen, ORVEXLIB_HEALTH_REPLIES_REJECTED);
                    EXPECT_EQ(seen.health.lastPlatformStatus, 44087);
                  }},
        FaultCase{"NoBytes",
                  [] { HalSim::setReceiveLength(id(Api::currentReply), HalSim::kEveryBit, 0); },
                  [](const Seen& seen) { stale(seen, ORVEXLIB_HEALTH_REPLIES_REJECTED); }},
        FaultCase{"AnotherControllersFrame",
                  [] {
                    HalSim::setReceiveIdentifier(id(Api::currentReply), HalSim::kEveryBit,
                                                 id(Api::currentReply, kNumber + 1));
                  },
                  [](const Seen& seen) { stale(seen, ORVEXLIB_HEALTH_REPLIES_REJECTED); }, 2026},
        FaultCase{"Silent", [] { OrvexSim::remove(kNumber); },
                  [](const Seen& seen) { stale(seen, ORVEXLIB_HEALTH_NOT_ANSWERING); }},
        // Sends the platform refuses: the command says so, the heartbeats fail.
        FaultCase{"SendsRefused",
                  [] { HalSim::setSendStatus(kNumber, 0x3F, -44088); },
                  [](const Seen& seen) {
                    stale(seen, ORVEXLIB_HEALTH_HEARTBEATS_FAILING);
                    EXPECT_EQ(seen.command, -44088);
                    EXPECT_EQ(seen.health.lastPlatformStatus, -44088);
                    EXPECT_EQ(seen.beats, 0u);
                  }},
        // A platform call that throws ends nothing: a miss, and the health says so.
        FaultCase{"ReceivesThrow",
                  [] { HalSim::throwOnEveryCallFor(HalSim::Call::ReceiveMessage, id(Api::currentReply)); },
                  [](const Seen& seen) {
                    stale(seen, ORVEXLIB_HEALTH_NOT_ANSWERING);
                    EXPECT_EQ(seen.health.lastPlatformStatus, ORVEXLIB_ERROR_PLATFORM_THREW);
                    EXPECT_GE(seen.beats, 10u) << "its heartbeats go on";
                  }},
        FaultCase{"SendsThrow",
                  [] { HalSim::throwOnEveryCallFor(HalSim::Call::SendMessage, id(Api::setMotorSpeed)); },
                  [](const Seen& seen) {
                    EXPECT_EQ(seen.command, ORVEXLIB_ERROR_PLATFORM_THREW);
                    EXPECT_EQ(seen.state, ORVEXLIB_FRESH) << "only the command's sends throw";
                  }}),
    [](const auto& row) { return row.param.name; });

// A starved bus thread: the platform's clock jumps a second while no
// notifier runs. Read before the thread has caught up, nothing is fresh and
// the heartbeats are said to fail; once it has, all is well again.
TEST_F(Stepped, AStarvedBusThreadLeavesNothingFresh) {
  OrvexSim::addQuad(kNumber);
  const OrvexLib_Handle quad = open(OrvexLib_openQuad, kNumber);
  const auto loop = [&] { OrvexLib_readValue(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0); };
  cycles(25, loop);
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0), ORVEXLIB_FRESH);
  HalSim::jumpClock(1s);
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0), ORVEXLIB_STALE);
  OrvexLib_Health health{};
  ASSERT_EQ(OrvexLib_health(quad, &health), ORVEXLIB_OK);
  EXPECT_EQ(health.state, ORVEXLIB_HEALTH_HEARTBEATS_FAILING);
  testing::internal::CaptureStderr();
  cycles(10, loop);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0), ORVEXLIB_FRESH);
  ASSERT_EQ(OrvexLib_health(quad, &health), ORVEXLIB_OK);
  EXPECT_EQ(health.state, ORVEXLIB_HEALTH_ANSWERING);
}

// An open the platform refuses gives its status, and nothing is open.
TEST_F(Stepped, AnOpenThePlatformRefusesGivesItsStatus) {
  HalSim::setOpenStatus(-1004);
  OrvexLib_Handle handle = 0;
  EXPECT_EQ(OrvexLib_openQuad(kNumber, &handle), -1004);
  EXPECT_EQ(handle, 0);
  HalSim::setOpenStatus(0);
  EXPECT_EQ(open(OrvexLib_openQuad, kNumber) > 0, true) << "the number is free";
}

}  // namespace
}  // namespace ApiTest

namespace ApiTest {
namespace {

// A board whose transfers are slow (300 ms each) or never return holds up no
// CAN frame: the controller's heartbeats keep their period (its watchdog
// would stop the motors at 250 ms), its readings stay fresh; the board's go
// stale and its health says it does not answer. Real time: the transfers
// are. A close returns even while a transfer hangs.
class BoardAndQuad : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::reset();
    OrvexSim::removeAll();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
    OrvexSim::setBoardConnected(true);
    OrvexSim::addQuad(kNumber);
  }
  void TearDown() override {
    HalSim::I2c::releaseTransfers(Venli::kPort);
    HalSim::reset();
    OrvexSim::removeAll();
  }
};

class SlowBoard : public BoardAndQuad, public ::testing::WithParamInterface<bool> {};

TEST_P(SlowBoard, HoldsUpNoController) {
  OrvexLib_Handle quad = 0, board = 0;
  ASSERT_EQ(OrvexLib_openQuad(kNumber, &quad), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_openBoard(Venli::kPort, 2.048, &board), ORVEXLIB_OK);
  const auto readBoth = [&] {
    OrvexLib_readValue(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0);
    OrvexLib_readValue(board, ORVEXLIB_READING_INPUT_RAW, 0);
  };
  const auto until = [&](std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      readBoth();
      std::this_thread::sleep_for(5ms);
    }
  };
  // Fresh once its first rounds came (late, on a loaded machine or under wine).
  const auto fresh = [&] { return OrvexLib_readState(board, ORVEXLIB_READING_INPUT_RAW, 0) == ORVEXLIB_FRESH; };
  for (int tries = 0; tries < 100 && !fresh(); ++tries) until(50ms);
  ASSERT_TRUE(fresh());
  if (GetParam()) {
    HalSim::I2c::holdTransfers(Venli::kPort);
  } else {
    HalSim::I2c::setTransferTime(Venli::kPort, 300ms);
  }
  const Micros from = OrvexLib_nowMicros();
  testing::internal::CaptureStderr();
  until(1200ms);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(OrvexLib_readState(quad, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0), ORVEXLIB_FRESH);
  EXPECT_EQ(OrvexLib_readState(board, ORVEXLIB_READING_INPUT_RAW, 0), ORVEXLIB_STALE);
  OrvexLib_Health health{};
  ASSERT_EQ(OrvexLib_health(board, &health), ORVEXLIB_OK);
  EXPECT_EQ(health.state, ORVEXLIB_HEALTH_NOT_ANSWERING);
  ASSERT_EQ(OrvexLib_health(quad, &health), ORVEXLIB_OK);
  EXPECT_EQ(health.state, ORVEXLIB_HEALTH_ANSWERING);
  std::vector<Micros> beats;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    if (frame.identifier == Orvex::identifierOf(Orvex::Api::heartbeatActive, kNumber) &&
        frame.platformMicros >= static_cast<std::uint64_t>(from)) {
      beats.push_back(static_cast<Micros>(frame.platformMicros));
    }
  }
  EXPECT_GE(beats.size(), 9u);
  Micros longest = 0;
  for (std::size_t i = 1; i < beats.size(); ++i) longest = std::max(longest, beats[i] - beats[i - 1]);
  EXPECT_LT(longest, 250'000) << "the controller's watchdog would have stopped its motors";
  EXPECT_EQ(OrvexLib_close(board), ORVEXLIB_OK);  // returns, hung transfer or not
  EXPECT_EQ(OrvexLib_close(quad), ORVEXLIB_OK);
}

INSTANTIATE_TEST_SUITE_P(Transfers, SlowBoard, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "ThatHang" : "OfThreeHundredMs"; });

// A board opened again while the thread of its last opening hangs in a
// transfer: a new thread serves the new opening once the hung one is out of
// its work, and what the hung transfer brings back is written nowhere (under
// the sanitizers: never two threads on the board's work at once).
TEST_F(BoardAndQuad, OpensAgainWhileATransferHangs) {
  OrvexLib_Handle board = 0;
  ASSERT_EQ(OrvexLib_openBoard(Venli::kPort, 2.048, &board), ORVEXLIB_OK);
  HalSim::I2c::holdTransfers(Venli::kPort);
  ASSERT_TRUE(TestWait::eventually([&] {
    OrvexLib_readValue(board, ORVEXLIB_READING_INPUT_RAW, 0);
    return HalSim::I2c::waitingTransfers(Venli::kPort) > 0;
  }));
  testing::internal::CaptureStderr();
  EXPECT_EQ(OrvexLib_close(board), ORVEXLIB_OK);  // gives the hung thread up
  OrvexLib_Handle again = 0;
  ASSERT_EQ(OrvexLib_openBoard(Venli::kPort, 2.048, &again), ORVEXLIB_OK);
  HalSim::I2c::releaseTransfers(Venli::kPort);
  OrvexLib_Health health{};
  EXPECT_TRUE(TestWait::eventually([&] {
    OrvexLib_readValue(again, ORVEXLIB_READING_INPUT_RAW, 0);
    return OrvexLib_readState(again, ORVEXLIB_READING_INPUT_RAW, 0) == ORVEXLIB_FRESH &&
           OrvexLib_health(again, &health) == ORVEXLIB_OK && health.state == ORVEXLIB_HEALTH_ANSWERING;
  }));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(OrvexLib_readState(board, ORVEXLIB_READING_INPUT_RAW, 0), ORVEXLIB_ERROR_HANDLE);
  EXPECT_EQ(OrvexLib_close(again), ORVEXLIB_OK);
}

}  // namespace
}  // namespace ApiTest
