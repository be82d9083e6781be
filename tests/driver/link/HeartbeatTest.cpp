#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"
#include "driver/link/Heartbeat.h"
#include "driver/link/Orvex.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Wait.h"

namespace {

using namespace std::chrono_literals;
using TestFrames::id;
using TestFrames::sentTo;
using TestFrames::SimTest;
using TestWait::eventually;

class HeartbeatLoop : public SimTest {};

constexpr int kDevice = 42;
const std::uint32_t kInactiveBeat = id(Orvex::Api::heartbeatInactive, kDevice);
const std::uint32_t kActiveBeat = id(Orvex::Api::heartbeatActive, kDevice);

// The heartbeat's 100 ms pauses, taken on threads other than this one.
std::size_t heartbeatPauses() {
  std::size_t count = 0;
  for (const auto& request : Sleeps::recorded()) {
    count += request.thread != std::this_thread::get_id() && request.time.tv_sec == 0 &&
             request.time.tv_nsec == 100000000;
  }
  return count;
}

struct BeatCase {
  HalSim::SystemActive state;
  std::uint32_t api;  // the beat that goes out
  std::uint32_t otherApi;
};

void PrintTo(const BeatCase& row, std::ostream* out) { *out << "beat API " << row.api; }

class Heartbeat : public SimTest, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(Heartbeat, TellsTheControllerTheSystemState) {
  HalSim::setSystemActive(GetParam().state);
  const std::uint32_t beat = id(GetParam().api, kDevice);
  const Orvex::HeartbeatThread* thread = Orvex::startHeartbeat(3, false, kDevice);
  ASSERT_NE(thread, nullptr);

  ASSERT_TRUE(eventually([&] { return sentTo(beat).size() >= 3; }));
  EXPECT_TRUE(sentTo(id(GetParam().otherApi, kDevice)).empty());
  for (const auto& frame : sentTo(beat)) {
    EXPECT_EQ(frame.length, 8);
    EXPECT_EQ(frame.periodMs, 0);
    EXPECT_EQ(frame.data, HalSim::Bytes{});
    EXPECT_EQ(frame.sender, thread->id);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, Heartbeat,
    ::testing::Values(BeatCase{HalSim::SystemActive::Active, Orvex::Api::heartbeatActive,
                               Orvex::Api::heartbeatInactive},
                      BeatCase{HalSim::SystemActive::Inactive, Orvex::Api::heartbeatInactive,
                               Orvex::Api::heartbeatActive}));

// A robot being disabled between the two looks gets no "active" beat, and no
// "inactive" one either in that cycle.
TEST_F(HeartbeatLoop, SendsNothingWhenTheSecondLookDisagrees) {
  HalSim::setSystemActive(HalSim::SystemActive::ActiveThenInactive);
  Orvex::startHeartbeat(3, false, kDevice);
  // Several whole cycles have run once the loop has paused three times.
  ASSERT_TRUE(eventually([] { return heartbeatPauses() >= 3; }));
  EXPECT_TRUE(HalSim::sentFrames().empty());
}

TEST_F(HeartbeatLoop, BeatsAboutEveryHundredMilliseconds) {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  Orvex::startHeartbeat(3, false, kDevice);
  // Beats keep coming (a loop that beat once and stopped would time out here),
  // and never closer than the pause allows.
  ASSERT_TRUE(eventually([] { return sentTo(kActiveBeat).size() >= 5; }));
  const auto beats = sentTo(kActiveBeat);
  for (std::size_t i = 1; i < beats.size(); ++i) {
    EXPECT_GE(beats[i].time - beats[i - 1].time, 90ms) << "beat " << i;
  }
}

TEST_F(HeartbeatLoop, KeepsGoingWhileTheSystemStateChanges) {
  Orvex::startHeartbeat(3, false, kDevice);
  ASSERT_TRUE(eventually([] { return !sentTo(kInactiveBeat).empty(); }));
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  ASSERT_TRUE(eventually([] { return !sentTo(kActiveBeat).empty(); }));
  HalSim::setSystemActive(HalSim::SystemActive::Inactive);
  const std::size_t before = sentTo(kInactiveBeat).size();
  EXPECT_TRUE(eventually([&] { return sentTo(kInactiveBeat).size() > before; }));
}

// The platform's calls run user code in simulation and may throw: the loop
// goes on beating after the enabled query and the send have each thrown.
TEST_F(HeartbeatLoop, OutlivesPlatformCallsThatThrow) {
  Orvex::startHeartbeat(3, false, kDevice);
  ASSERT_TRUE(eventually([] { return !sentTo(kInactiveBeat).empty(); }));
  HalSim::throwOnNextCall(HalSim::Call::GetSystemActive);  // only heartbeats ask it
  HalSim::throwOnNextCallFor(HalSim::Call::SendMessage, kInactiveBeat);
  const std::size_t before = sentTo(kInactiveBeat).size();
  EXPECT_TRUE(eventually([&] { return sentTo(kInactiveBeat).size() >= before + 2; }));
}

TEST_F(HeartbeatLoop, ReturnsAtOnceWithTheStopFlagSet) {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  Orvex::Run(3, true, kDevice);
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(Sleeps::recorded().empty());
}

// Each thread keeps the values it was started with.
TEST_F(HeartbeatLoop, SeveralControllersBeatSideBySide) {
  const Orvex::HeartbeatThread* first = Orvex::startHeartbeat(3, false, 1);
  const Orvex::HeartbeatThread* second = Orvex::startHeartbeat(4, false, 63);
  ASSERT_NE(first, second);
  EXPECT_NE(first->id, second->id);
  const std::uint32_t firstBeat = id(Orvex::Api::heartbeatInactive, 1);
  const std::uint32_t secondBeat = id(Orvex::Api::heartbeatInactive, 63);
  ASSERT_TRUE(
      eventually([&] { return sentTo(firstBeat).size() >= 2 && sentTo(secondBeat).size() >= 2; }));
  for (const auto& frame : sentTo(firstBeat)) EXPECT_EQ(frame.sender, first->id);
  for (const auto& frame : sentTo(secondBeat)) EXPECT_EQ(frame.sender, second->id);
}

}  // namespace
