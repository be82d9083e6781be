// What a frame must be to count as a reply, and the health a device's
// traffic gives: each fault seen within a heartbeat period of its first
// sign, and gone when it ends.
#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;
using OrvexLib::HealthState;

struct FrameCase {
  const char* name;
  int cell;
  std::function<void(OrvexLib::Received&)> fault;  // what the platform reports instead
};

class Frames : public EngineTest, public ::testing::WithParamInterface<FrameCase> {};

// A reading whose every reply the platform reports amiss is never taken:
// never received, the frames counted as rejects, the device's health says so.
TEST_P(Frames, ThatAreNoRepliesAreNeverTaken) {
  const FrameCase& c = GetParam();
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) {
    return Orvex::Frame{1, 2, 3, 4, 5, 6, 7, 8};
  });
  bus.receiveFault = c.fault;
  const int device = open(c.cell == Cells::kSmallTicks ? Kind::Small : Kind::Quad, 7);
  ::testing::internal::CaptureStderr();
  run(ms(1500), [&] { read(device, c.cell); });
  const std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(sampleOf(device, c.cell).state, OrvexLib::kNeverReceived);
  const OrvexLib::Health seen = OrvexLib::slotAt(device).health.readAt(bus.time, false);
  EXPECT_EQ(static_cast<HealthState>(seen.state), HealthState::RepliesRejected);
  EXPECT_GT(seen.rejects, 3u);
  EXPECT_NE(lines.find("sends frames that are no replies"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Frames,
    ::testing::Values(
        FrameCase{"AWarningIsNoFrame", Cells::kQuadCurrent,
                  [](OrvexLib::Received& f) { f.status = 44087; }},
        FrameCase{"AFailureIsNoFrame", Cells::kQuadTemperature,
                  [](OrvexLib::Received& f) { f.status = -44086; }},
        FrameCase{"NoBytes", Cells::kQuadSpeed + 1, [](OrvexLib::Received& f) { f.length = 0; }},
        FrameCase{"TwoBytesOfAFourByteCount", Cells::kSmallTicks,
                  [](OrvexLib::Received& f) { f.length = 2; }},
        FrameCase{"AnotherDevicesIdentifier", Cells::kQuadCurrent + 2,
                  [](OrvexLib::Received& f) { f.identifier += 1; }}),
    [](const auto& row) { return std::string(row.param.name); });

// Heartbeats the platform does not send: seen at the next beat, with the
// platform's status, one line each way; the device's polls go on.
TEST_F(EngineTest, HeartbeatsThatFailAreSeenAtOnce) {
  bool failing = false;
  bus.sendStatus = [&](std::uint32_t identifier) {
    return failing && apiOf(identifier) >= Api::heartbeatInactive &&
                   apiOf(identifier) <= Api::heartbeatActive
               ? -44088
               : 0;
  };
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{3}; });
  const int device = open(Kind::Quad, 9);
  ::testing::internal::CaptureStderr();
  run(ms(300), [&] { read(device, Cells::kQuadCurrent); });
  EXPECT_EQ(health(device), HealthState::Answering);
  failing = true;
  run(ms(100), [&] { read(device, Cells::kQuadCurrent); });
  const OrvexLib::Health seen = OrvexLib::slotAt(device).health.readAt(bus.time, false);
  EXPECT_EQ(static_cast<HealthState>(seen.state), HealthState::HeartbeatsFailing);
  EXPECT_EQ(seen.lastPlatformStatus, -44088);
  EXPECT_GE(seen.sendFailures, 1u);
  failing = false;
  run(ms(100), [&] { read(device, Cells::kQuadCurrent); });
  EXPECT_EQ(health(device), HealthState::Answering);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "OrvexLib: four-channel controller 9 gets no heartbeats: its watchdog stops its motors "
            "(platform status -44088: the platform refused the CAN frame "
            "(HAL_ERR_CANSessionMux_NotAllowed))\n"
            "OrvexLib: four-channel controller 9 answers again\n");
}

// A health is only as good as the thread that writes it: read a heartbeat
// period and more after the engine last ran, it says the heartbeats fail.
TEST_F(EngineTest, AHealthNotRenewedSaysHeartbeatsFail) {
  bus.answer = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{3}; });
  const int device = open(Kind::Quad, 10);
  run(ms(300), [&] { read(device, Cells::kQuadCurrent); });
  EXPECT_EQ(health(device), HealthState::Answering);
  EXPECT_EQ(sampleOf(device, Cells::kQuadCurrent).state, OrvexLib::kFresh);
  bus.time += ms(1000);  // the thread starved for a second
  EXPECT_EQ(health(device), HealthState::HeartbeatsFailing);
  EXPECT_EQ(sampleOf(device, Cells::kQuadCurrent).state, OrvexLib::kStale);
}

// Silence, seen within a heartbeat period of the reply's due time, on both
// models; back with the first reply.
TEST_F(EngineTest, SilenceIsSeenWithinAHeartbeatPeriod) {
  bool silent = false;
  const auto model = answering(ms(10), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{3}; });
  bus.answer = [&](std::uint32_t identifier, const Orvex::Frame& request) {
    return silent ? std::vector<Answer>{} : model(identifier, request);
  };
  const int quad = open(Kind::Quad, 11);
  const int small = open(Kind::Small, 12);
  const auto readAll = [&] {
    read(quad, Cells::kQuadCurrent, 9);
    read(small, Cells::kSmallCurrent, 2);
  };
  ::testing::internal::CaptureStderr();
  run(ms(400), readAll);
  silent = true;
  const Micros from = bus.time;
  Micros quadSilentAt = 0, smallSilentAt = 0;
  run(ms(400), [&] {
    readAll();
    if (quadSilentAt == 0 && health(quad) == HealthState::NotAnswering) quadSilentAt = bus.time;
    if (smallSilentAt == 0 && health(small) == HealthState::NotAnswering) smallSilentAt = bus.time;
  });
  ASSERT_NE(quadSilentAt, 0);
  ASSERT_NE(smallSilentAt, 0);
  EXPECT_LE(quadSilentAt - from, ms(10 + 100));
  EXPECT_LE(smallSilentAt - from, ms(100 + 100));
  silent = false;
  run(ms(600), readAll);
  EXPECT_EQ(health(quad), HealthState::Answering);
  EXPECT_EQ(health(small), HealthState::Answering);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace FakeBusTest
