// The exchanges of the polled readings: the frames against the catalogue,
// the pause before a reply is read, one exchange at a time per reply
// identifier, lanes side by side, and late replies never taken for a later
// request.
#include <algorithm>
#include <map>
#include <set>

#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

struct ExchangeCase {
  const char* name;
  Kind kind;
  int cell;
  std::uint32_t request;
  std::uint8_t motor;  // byte 0 of the request
  Orvex::Frame reply;
  double value;
};

class Exchanges : public EngineTest, public ::testing::WithParamInterface<ExchangeCase> {};

// One reading read: its request goes out with the catalogue's bytes, and its
// reply reads as the model's decoding says.
TEST_P(Exchanges, RequestAndReplyAreTheCatalogues) {
  const ExchangeCase& c = GetParam();
  const Orvex::Frame reply = c.reply;
  bus.answer = answering(ms(1), [reply](std::uint32_t, const Orvex::Frame&) { return reply; });
  const int device = open(c.kind, 5);
  read(device, c.cell);
  run(ms(150));
  ASSERT_FALSE(bus.sentTo(c.request, 5).empty());
  Orvex::Frame expected{};
  expected[0] = c.motor;
  EXPECT_EQ(bus.sentTo(c.request, 5).front().data, expected);
  const OrvexLib::Sample sample = sampleOf(device, c.cell);
  EXPECT_EQ(sample.state, OrvexLib::kFresh);
  EXPECT_DOUBLE_EQ(sample.value, c.value);
  // Nothing but heartbeats and that request.
  for (const Sent& frame : bus.sent) {
    const std::uint32_t api = apiOf(frame.identifier);
    EXPECT_TRUE(api == c.request || api == Api::heartbeatActive) << api;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Exchanges,
    ::testing::Values(
        ExchangeCase{"QuadCurrent2", Kind::Quad, Cells::kQuadCurrent + 2, Api::currentQuery, 2,
                     {3, 7}, 3.07},
        ExchangeCase{"QuadCurrentMost", Kind::Quad, Cells::kQuadCurrent, Api::currentQuery, 0,
                     {255, 255}, 257.55},
        ExchangeCase{"QuadSpeed3", Kind::Quad, Cells::kQuadSpeed + 3, Api::speedQuery, 3,
                     {16, 39}, 10000},
        ExchangeCase{"QuadTemperature", Kind::Quad, Cells::kQuadTemperature, Api::temperatureQuery,
                     0, {36, 50}, 36.5},
        ExchangeCase{"SmallCurrent", Kind::Small, Cells::kSmallCurrent, Api::currentQuery, 0,
                     {2, 50}, 52},
        ExchangeCase{"SmallTicksNegative", Kind::Small, Cells::kSmallTicks,
                     Api::encoderCountQuery, 0, {255, 255, 255, 255}, -1},
        ExchangeCase{"SmallTicks", Kind::Small, Cells::kSmallTicks, Api::encoderCountQuery, 0,
                     {1, 2, 3, 4}, 67305985}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EngineTest, TextsTakeTheirRepliesWords) {
  bus.answer = answering(ms(1), [](std::uint32_t api, const Orvex::Frame&) -> Orvex::Frame {
    if (api == Api::firmwareQuery) return {1, 4, 12};
    if (api == Api::hardwareQuery) return {1, 3};
    return {120, 86, 52, 18};
  });
  const int device = open(Kind::Quad, 9);
  read(device, Cells::kQuadTexts, 3);
  run(ms(50));
  OrvexLib::Words words{};
  cell(device, Cells::kQuadTexts).read(&words);
  EXPECT_EQ(words, (OrvexLib::Words{1, 4, 12}));
  cell(device, Cells::kQuadTexts + 1).read(&words);
  EXPECT_EQ(words, (OrvexLib::Words{1, 3, 0}));
  cell(device, Cells::kQuadTexts + 2).read(&words);
  EXPECT_EQ(words, (OrvexLib::Words{0x12345678, 0x12345678, 0x12345678}));
  EXPECT_EQ(bus.sentTo(Api::serialQuery, 9).front().data, Orvex::Frame{});
}

// Each reply is first looked for a whole pause after its request: 10 ms on
// the four-channel model, 100 ms on the single-channel one.
TEST_F(EngineTest, RepliesAreReadAfterTheModelsPause) {
  bus.answer = answering(ms(1), [](std::uint32_t, const Orvex::Frame&) { return Orvex::Frame{}; });
  const int quad = open(Kind::Quad, 1);
  const int small = open(Kind::Small, 2);
  run(ms(400), [&] {
    read(quad, Cells::kQuadCurrent, 9);
    read(small, Cells::kSmallCurrent, 2);
  });
  for (const auto& [requestApi, number, pause] :
       {std::tuple{Api::currentQuery, 1, ms(10)}, std::tuple{Api::encoderCountQuery, 2, ms(100)},
        std::tuple{Api::currentQuery, 2, ms(100)}}) {
    const auto requests = bus.sentTo(requestApi, number);
    ASSERT_GE(requests.size(), 3u);
    for (const Look& look : bus.looks) {
      if (look.identifier != id(requestApi + 1, number)) continue;
      // The latest request before this look was sent at least a pause before.
      Micros sentAt = 0;
      for (const Sent& request : requests) {
        if (request.at < look.at) sentAt = request.at;
      }
      EXPECT_GE(look.at - sentAt, pause);
    }
  }
}

// Per reply identifier one exchange at a time: a request goes out only once
// the one before has its reply; the lanes of different reply identifiers run
// side by side, so a round of every reading of a four-channel controller
// takes four exchanges, not nine.
TEST_F(EngineTest, OneExchangePerReplyIdentifierAndLanesSideBySide) {
  bus.answer = answering(ms(1), [](std::uint32_t, const Orvex::Frame& request) {
    return Orvex::Frame{request[0]};
  });
  const int device = open(Kind::Quad, 3);
  run(ms(500), [&] { read(device, 0, Cells::kQuadTexts + 3); });

  // A request's reply is taken (a look that found it) before the next request
  // of the same reply identifier.
  std::map<std::uint32_t, std::vector<Micros>> requestsByReply;
  for (const Sent& frame : bus.sent) {
    const std::uint32_t api = apiOf(frame.identifier);
    if (api == Api::heartbeatActive) continue;
    const std::uint32_t reply = api == Api::serialQuery ? Api::serialReply1 : api + 1;
    requestsByReply[reply].push_back(frame.at);
  }
  ASSERT_EQ(requestsByReply.size(), 6u);  // current, speed, temperature, three texts
  for (const auto& entry : requestsByReply) {
    // Named apart: clang 14 cannot capture a structured binding in a lambda, which C++20 allows.
    const std::uint32_t reply = entry.first;
    const std::vector<Micros>& times = entry.second;
    for (std::size_t i = 1; i < times.size(); ++i) {
      const bool answeredBetween = std::any_of(bus.looks.begin(), bus.looks.end(), [&](const Look& look) {
        return look.identifier == id(reply, 3) && look.found && look.at >= times[i - 1] && look.at <= times[i];
      });
      EXPECT_TRUE(answeredBetween) << "reply " << reply << " request " << i;
    }
  }
  // The first round's current, speed and temperature requests go out at once.
  EXPECT_EQ(bus.sentTo(Api::currentQuery, 3).front().at, bus.sentTo(Api::speedQuery, 3).front().at);
  EXPECT_EQ(bus.sentTo(Api::currentQuery, 3).front().at,
            bus.sentTo(Api::temperatureQuery, 3).front().at);
  // All nine refresh within 45 ms, round after round: the oldest value is
  // four pauses old, and the time from its arrival to the end of its pause.
  std::set<Micros> currentTimes;
  for (const Sent& frame : bus.sentTo(Api::currentQuery, 3)) currentTimes.insert(frame.at);
  const Micros span = *std::next(currentTimes.begin(), 4) - *currentTimes.begin();
  EXPECT_LE(span, ms(45));
  for (int c = 0; c < Cells::kQuadTicks; ++c) {
    const OrvexLib::Sample sample = sampleOf(device, c);
    EXPECT_EQ(sample.state, OrvexLib::kFresh) << c;
    EXPECT_GE(sample.receivedMicros, bus.time - ms(4 * 10 + 10 - 1)) << c;
  }
}

// A controller that answers each request 12 ms after it, 2 ms after the
// four-channel pause: the reply is awaited, and every channel's current is
// its own. Replies later still than the wait allows, which come once the
// next request of that reply identifier is out, are never taken for it
// either when they arrive before it: the stamps tell.
TEST_F(EngineTest, LateRepliesAreNeverTakenForALaterRequest) {
  for (const Micros delay : {ms(12), ms(22), ms(29)}) {
    SCOPED_TRACE(delay);
    bus = FakeBus{};
    bus.answer = answering(delay, [](std::uint32_t, const Orvex::Frame& request) {
      return Orvex::Frame{static_cast<std::uint8_t>(10 + request[0])};  // 10 + the channel
    });
    const int device = open(Kind::Quad, 4 + static_cast<int>(delay / ms(10)));
    int wrong = 0;
    int answers = 0;
    std::array<std::uint32_t, 4> updates{};
    run(ms(3000), [&] {
      read(device, Cells::kQuadCurrent, 4);
      for (int channel = 0; channel < 4; ++channel) {
        const OrvexLib::Sample sample = cell(device, Cells::kQuadCurrent + channel).read();
        std::uint32_t& seen = updates[static_cast<std::size_t>(channel)];
        if (sample.updates == seen) continue;
        seen = sample.updates;
        ++answers;
        if (sample.value != 10 + channel) ++wrong;
      }
    });
    EXPECT_GE(answers, 99);  // one every 10 to 30 ms
    EXPECT_EQ(wrong, 0) << "of " << answers;
    engine.remove(device);
  }
}

// A reply left on the bus by an earlier request (stamped before the request
// now out) is dropped, and the right one is awaited.
TEST_F(EngineTest, FramesStampedBeforeTheRequestAreDropped) {
  OrvexLib::Settings::values().lateReplyMs = 5;  // given up 15 ms after the request
  int requests = 0;
  bus.answer = [&](std::uint32_t identifier, const Orvex::Frame&) -> std::vector<Answer> {
    if (apiOf(identifier) != Api::temperatureQuery) return {};
    ++requests;
    // The first goes unanswered in time: its reply comes 17 ms after it,
    // before the second request (20 ms, the shortest round); the second is
    // answered at once.
    return {{Api::temperatureReply, {static_cast<std::uint8_t>(requests)}, requests == 1 ? ms(17) : ms(1)}};
  };
  const int device = open(Kind::Quad, 6);
  std::vector<double> values;
  std::uint32_t seen = 0;
  run(ms(400), [&] {
    read(device, Cells::kQuadTemperature);
    const OrvexLib::Sample sample = cell(device, Cells::kQuadTemperature).read();
    if (sample.updates != seen) values.push_back(sample.value);
    seen = sample.updates;
  });
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), 2.0);  // never 1: that reply arrived before request 2 went out
  EXPECT_TRUE(std::none_of(values.begin(), values.end(), [](double v) { return v == 1.0; }));
}

}  // namespace
}  // namespace FakeBusTest
