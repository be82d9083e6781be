// The simulated CAN wire on explicit times: bit times, arbitration by
// identifier without pre-emption, the robot controller's full queue, a
// periodic frame replaced unsent, and the utilisation it reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "simulation/devices/Wire.h"
#include "tests/support/Rows.h"

namespace {

using OrvexSim::detail::kRobotNode;
using OrvexSim::detail::Micros;
using OrvexSim::detail::Wire;
using OrvexSim::detail::WireFrame;

// What crossed, in order, with when.
struct Crossing {
  std::uint32_t identifier;
  Micros at;
  bool operator==(const Crossing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Crossing& c) {
  return out << std::hex << c.identifier << std::dec << "@" << c.at;
}

struct Ends final : OrvexSim::detail::WireEnds {
  std::vector<Crossing> crossed;
  void toControllers(const WireFrame& frame, Micros at) override { crossed.push_back({frame.identifier, at}); }
  void toRobot(const WireFrame& frame, Micros at) override { crossed.push_back({frame.identifier, at}); }
  void due(int, Micros) override {}
};

WireFrame frame(std::uint32_t identifier, int source = kRobotNode, bool periodic = false) {
  return {identifier, {}, 8, source, periodic, 0};
}

struct BitTimeRow : TestRows::NamedRow {
  std::size_t bytes;
  Micros micros;
};

class BitTime : public ::testing::TestWithParam<BitTimeRow> {};

// 67 + 8n framed bits and the worst case of stuffing.
TEST_P(BitTime, IsTheExtendedFrameStuffedAtItsWorst) {
  WireFrame sent = frame(0x100);
  sent.length = static_cast<std::uint8_t>(GetParam().bytes);
  EXPECT_EQ(Wire{}.frameTime(sent), GetParam().micros);
}

INSTANTIATE_TEST_SUITE_P(Frames, BitTime,
                         ::testing::Values(BitTimeRow{{"Empty"}, 0, 80}, BitTimeRow{{"OneByte"}, 1, 90},
                                           BitTimeRow{{"EightBytes"}, 8, 160}),
                         TestRows::RowName{});

// Frames sent at once go one after another, 160 us each; among those waiting
// the lowest identifier wins, but the one on the wire is never pre-empted.
TEST(Wire, LowestIdentifierWinsEachArbitrationWithoutPreemption) {
  Wire wire;
  Ends ends;
  wire.sendFromRobot(frame(0x300), 1000);
  wire.advanceTo(1001, ends);  // 0x300 has started
  wire.sendFromController(frame(0x200, 5), 1001);
  wire.sendFromController(frame(0x100, 6), 1001);
  wire.advanceTo(2000, ends);
  EXPECT_EQ(ends.crossed, (std::vector<Crossing>{{0x300, 1160}, {0x100, 1320}, {0x200, 1480}}));
}

// A send at a moment waits for every other send of that moment (paused
// time): the lowest of them goes first.
TEST(Wire, SendsOfOneMomentArbitrateTogether) {
  Wire wire;
  Ends ends;
  wire.advanceTo(500, ends);
  wire.sendFromRobot(frame(0x300), 500);
  wire.advanceTo(500, ends);
  wire.sendFromController(frame(0x100, 3), 500);
  wire.advanceTo(1000, ends);
  EXPECT_EQ(ends.crossed, (std::vector<Crossing>{{0x100, 660}, {0x300, 820}}));
}

// The robot controller's queue holds 10 frames not yet started: the 11th
// sent while they wait is refused and counted; once one has crossed there
// is room again.
TEST(Wire, AFullRobotQueueRefusesTheSendAndCountsIt) {
  Wire wire;
  Ends ends;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(wire.sendFromRobot(frame(0x100 + static_cast<std::uint32_t>(i)), 0));
  EXPECT_FALSE(wire.sendFromRobot(frame(0x200), 0));
  EXPECT_EQ(wire.status(0).transmitFull, 1U);
  wire.advanceTo(161, ends);  // the first has crossed, the second is on the wire
  EXPECT_TRUE(wire.sendFromRobot(frame(0x201), 161));
  EXPECT_TRUE(wire.sendFromRobot(frame(0x202), 161));
  EXPECT_FALSE(wire.sendFromRobot(frame(0x203), 161));
  EXPECT_EQ(wire.status(161).transmitFull, 2U);
}

// A periodic frame still waiting is replaced by its newer one: only the
// newer crosses.
TEST(Wire, APeriodicFrameNotYetSentIsReplaced) {
  Wire wire;
  Ends ends;
  wire.sendFromRobot(frame(0x100), 0);
  wire.advanceTo(1, ends);
  WireFrame older = frame(0x700, 4, true);
  older.data[0] = 1;
  WireFrame newer = older;
  newer.data[0] = 2;
  wire.sendFromController(older, 1);
  wire.sendFromController(newer, 1);
  wire.advanceTo(1000, ends);
  EXPECT_EQ(ends.crossed, (std::vector<Crossing>{{0x100, 160}, {0x700, 320}}));
}

struct LoadRow : TestRows::NamedRow {
  int framesPerSecond;
  double utilisation;
};

class Load : public ::testing::TestWithParam<LoadRow> {};

// Utilisation is the fraction of the last second the wire was busy: 160 us a
// frame, and the wire can carry no more than it is given time for.
TEST_P(Load, UtilisationIsTheBusyFractionOfTheLastSecond) {
  Wire wire;
  Ends ends;
  const Micros gap = 1'000'000 / GetParam().framesPerSecond;
  for (Micros t = 0; t < 2'000'000; t += gap) {
    wire.advanceTo(t, ends);
    wire.sendFromRobot(frame(0x100), t);
  }
  wire.advanceTo(2'000'000, ends);
  EXPECT_NEAR(wire.status(2'000'000).utilisation, GetParam().utilisation, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Rates, Load,
                         ::testing::Values(LoadRow{{"Hundred"}, 100, 0.016},
                                           LoadRow{{"ThreeThousand"}, 3125, 0.5},
                                           LoadRow{{"Saturated"}, 20000, 1.0}),
                         TestRows::RowName{});

// Unmodelled, a frame crosses the moment it is ready and the wire is never busy.
TEST(Wire, UnmodelledFramesCrossAtOnce) {
  Wire wire;
  Ends ends;
  wire.setModelled(false);
  wire.sendFromRobot(frame(0x100), 10);
  wire.sendFromRobot(frame(0x101), 10);
  wire.advanceTo(10, ends);
  EXPECT_EQ(ends.crossed, (std::vector<Crossing>{{0x100, 10}, {0x101, 10}}));
  EXPECT_EQ(wire.status(10).utilisation, 0.0);
}

}  // namespace
