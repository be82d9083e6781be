// A reading's state through its life, what is polled and for how long, and
// the device's silence reported once each way.
#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

class States : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto model =
        answering(ms(1), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{7, 0}; });
    bus.answer = [this, model](std::uint32_t identifier, const Orvex::Frame& request) {
      return silent ? std::vector<Answer>{} : model(identifier, request);
    };
  }
  bool silent = false;
};

TEST_F(States, NeverReceivedThenFreshThenStaleThenFreshAgain) {
  const int device = open(Kind::Small, 11);
  OrvexLib::Cell& current = cell(device, Cells::kSmallCurrent);
  const auto keepReading = [&] { current.markRead(); };
  EXPECT_EQ(current.readAt(bus.time).state, OrvexLib::kNeverReceived);
  run(ms(150), keepReading);
  OrvexLib::Sample sample = current.readAt(bus.time);
  EXPECT_EQ(sample.state, OrvexLib::kFresh);
  EXPECT_EQ(sample.value, 7);
  const Micros silentFrom = bus.time;

  ::testing::internal::CaptureStderr();
  silent = true;
  // Fresh for three of its planned refreshes (one exchange: the 100 ms pause)
  // and its reply's wait, 420 ms.
  run(ms(240), keepReading);
  EXPECT_EQ(current.readAt(bus.time).state, OrvexLib::kFresh) << "two refreshes without a reply";
  EXPECT_EQ(health(device), OrvexLib::HealthState::NotAnswering) << "its first miss, 100 ms on";
  run(ms(240), keepReading);
  sample = current.readAt(bus.time);
  EXPECT_EQ(sample.state, OrvexLib::kStale);
  EXPECT_EQ(sample.value, 7);  // the last value, with its time
  EXPECT_LT(sample.receivedMicros, silentFrom);
  run(ms(1000), keepReading);  // no more lines while it stays silent
  silent = false;
  // A miss is followed by 200 ms of quiet before the next request.
  run(ms(450), keepReading);
  EXPECT_EQ(current.readAt(bus.time).state, OrvexLib::kFresh);
  EXPECT_EQ(health(device), OrvexLib::HealthState::Answering);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "OrvexLib: single-channel controller 11 does not answer\n"
            "OrvexLib: single-channel controller 11 answers again\n");
}

TEST_F(States, AReadingNeverAnsweredStaysNeverReceived) {
  silent = true;
  const int device = open(Kind::Quad, 12);
  ::testing::internal::CaptureStderr();
  run(ms(500), [&] { read(device, Cells::kQuadTemperature); });
  EXPECT_EQ(sampleOf(device, Cells::kQuadTemperature).state, OrvexLib::kNeverReceived);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "OrvexLib: four-channel controller 12 does not answer\n");
}

// Only what was read is polled, from its first read until nobody has read
// it for the expiry time; read again, it is polled again.
TEST_F(States, PolledFromTheFirstReadUntilNobodyReadsIt) {
  const int device = open(Kind::Quad, 13);
  run(ms(200));
  EXPECT_TRUE(bus.sentTo(Api::currentQuery, 13).empty()) << "nothing read, nothing polled";

  read(device, Cells::kQuadCurrent + 1);
  run(ms(1500));
  const auto requests = bus.sentTo(Api::currentQuery, 13);
  ASSERT_FALSE(requests.empty());
  EXPECT_LE(requests.front().at - (bus.time - ms(1500)), ms(25)) << "polled from the next round";
  EXPECT_GE(requests.back().at - requests.front().at, ms(950));
  EXPECT_LE(requests.back().at - requests.front().at, ms(1050));
  for (const Sent& request : requests) EXPECT_EQ(request.data[0], 1);
  EXPECT_TRUE(bus.sentTo(Api::speedQuery, 13).empty());
  // No longer polled, it is stale: its value is the last one received.
  EXPECT_EQ(sampleOf(device, Cells::kQuadCurrent + 1).state, OrvexLib::kStale);

  const std::size_t before = bus.sent.size();
  run(ms(500));
  EXPECT_EQ(bus.sentTo(Api::currentQuery, 13).size(), requests.size());
  read(device, Cells::kQuadCurrent + 1);
  run(ms(100));
  EXPECT_GT(bus.sentTo(Api::currentQuery, 13).size(), requests.size());
  EXPECT_GT(bus.sent.size(), before);
}

// The four-channel encoders come from the controller's periodic frames,
// fresh while new frames come and stale once they stop.
TEST_F(States, FourChannelEncodersFollowThePeriodicFrames) {
  const int device = open(Kind::Quad, 14, 77);
  const Micros start = bus.time;
  std::int32_t count = 0;
  bool sending = true;
  Micros nextFrame = bus.time;
  run(ms(600), [&] {
    read(device, Cells::kQuadTicks + 2);
    if (sending && bus.time >= nextFrame) {
      ++count;
      bus.sendPeriodic(77, Api::encoderPeriodic0 + 2, {static_cast<std::uint8_t>(count), 0, 0, 0});
      nextFrame += ms(20);
    }
    if (bus.time > start + ms(300)) sending = false;
  });
  const OrvexLib::Sample sample = sampleOf(device, Cells::kQuadTicks + 2);
  EXPECT_EQ(sample.state, OrvexLib::kStale);
  EXPECT_EQ(sample.value, count);
  EXPECT_GE(sample.updates, 12u);
  EXPECT_TRUE(bus.sentTo(Api::encoderCountQuery, 14).empty()) << "no request for them";
}

// A closed device gets no more heartbeats and no more requests.
TEST_F(States, RemovedDevicesGetNothingMore) {
  const int kept = open(Kind::Quad, 20);
  const int closed = open(Kind::Small, 21);
  run(ms(300), [&] {
    read(kept, Cells::kQuadCurrent, 4);
    read(closed, Cells::kSmallCurrent);
  });
  engine.remove(closed);
  const Micros removedAt = bus.time;
  run(ms(500), [&] { read(kept, Cells::kQuadCurrent, 4); });
  for (const Sent& frame : bus.sent) {
    if (numberOf(frame.identifier) == 21) {
      EXPECT_LT(frame.at, removedAt) << apiOf(frame.identifier);
    }
  }
  EXPECT_GT(bus.sentTo(Api::heartbeatActive, 20).back().at, removedAt + ms(350));
  EXPECT_GT(bus.sentTo(Api::currentQuery, 20).back().at, removedAt + ms(450));
}

// Every device of both models at once, each polled under its own number.
TEST_F(States, ManyDevicesOfBothModels) {
  bus.answer = [](std::uint32_t identifier, const Orvex::Frame&) -> std::vector<Answer> {
    const auto number = static_cast<std::uint8_t>(numberOf(identifier));
    if (apiOf(identifier) != Api::currentQuery) return {};
    return {{Api::currentReply, {number}, ms(1)}};
  };
  std::vector<int> devices;
  for (int number = 1; number <= 63; ++number) {
    devices.push_back(open(number % 2 ? Kind::Quad : Kind::Small, number));
  }
  run(ms(400), [&] {
    for (int device : devices) read(device, Cells::kQuadCurrent);
  });
  for (int number = 1; number <= 63; ++number) {
    const OrvexLib::Sample sample = sampleOf(devices[static_cast<std::size_t>(number - 1)], 0);
    EXPECT_EQ(sample.state, OrvexLib::kFresh) << number;
    EXPECT_EQ(sample.value, number) << number;
    EXPECT_GE(bus.sentTo(Api::heartbeatActive, number).size(), 4u) << number;
  }
}

// Texts do not change: asked once a second while read, not every round.
TEST_F(States, TextsAreAskedOnceASecond) {
  const int device = open(Kind::Quad, 15);
  run(ms(2500), [&] {
    read(device, OrvexLib::Cells::kQuadTexts, 3);
    read(device, OrvexLib::Cells::kQuadCurrent);
  });
  EXPECT_EQ(bus.sentTo(Api::firmwareQuery, 15).size(), 3u);
  EXPECT_EQ(bus.sentTo(Api::serialQuery, 15).size(), 3u);
  EXPECT_GT(bus.sentTo(Api::currentQuery, 15).size(), 100u);
  EXPECT_EQ(sampleOf(device, OrvexLib::Cells::kQuadTexts).state, OrvexLib::kFresh);
}

}  // namespace
}  // namespace FakeBusTest
