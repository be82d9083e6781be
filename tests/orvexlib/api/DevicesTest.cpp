// The library on the simulated devices, in real time: commands reach each
// controller as the catalogue's frames, readings follow what each device
// reports, many devices at once, and a close stops everything for its device.
#include <cmath>

#include "protocol/Messages.h"
#include "tests/orvexlib/api/ApiFixture.h"

namespace ApiTest {
namespace {

namespace Api_ = Orvex::Api;

// Gives copies of the logged frames with exactly this identifier, whichever thread sent them. The
// identifier carries both the message and the device number, so a match is one kind of message to
// one controller.
std::vector<HalSim::SentFrame> sentTo(std::uint32_t identifier) {
  std::vector<HalSim::SentFrame> matching;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    if (frame.identifier == identifier) matching.push_back(frame);
  }
  return matching;
}

TEST_F(Api, CommandsAreTheCataloguesFramesSentAtOnce) {
  const OrvexLib_Handle four = quad(5);
  const OrvexLib_Handle one = small(6);
  // Cleared after both opens, so that the log compared below starts with the first command.
  HalSim::clearSentFrames();
  ASSERT_EQ(OrvexLib_setSpeed(four, 1, 0.5), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_setSpeed(four, 0, -1.5), ORVEXLIB_OK);  // taken as -1
  ASSERT_EQ(OrvexLib_setSpeed(one, 0, 0.0), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_disable(four, 3), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_configure(four, 2, 20000), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_resetEncoder(one, 0), ORVEXLIB_OK);
  // After the channel come the size of the speed in percent and two direction bytes: 0.5 gives 50,
  // 1, 0; a negative speed gives 0, 1; zero gives 1, 1. The frequency goes low byte first: 20000
  // is 0x4E20, sent as 0x20, 0x4E.
  const std::vector<std::pair<std::uint32_t, HalSim::Bytes>> expected = {
      {id(Api_::setMotorSpeed, 5), {1, 50, 1, 0}},  {id(Api_::setMotorSpeed, 5), {0, 100, 0, 1}},
      {id(Api_::setMotorSpeed, 6), {0, 0, 1, 1}},   {id(Api_::disableMotor, 5), {3}},
      {id(Api_::configureFrequency, 5), {2, 0x20, 0x4E}}, {id(Api_::resetEncoder, 6), {0}}};
  std::vector<std::pair<std::uint32_t, HalSim::Bytes>> commands;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    // Sent by this thread, at once: not by the bus thread.
    if (frame.sender == std::this_thread::get_id()) commands.emplace_back(frame.identifier, frame.data);
  }
  // Equal vectors mean the same frames in the same order, so a command sent twice or one extra
  // frame from this thread fails too.
  EXPECT_EQ(commands, expected);
}

// The simulated values are set before the opens, each on its own device and channel, so a reading
// mixed up with another's does not match.
TEST_F(Api, ReadingsFollowEachDevice) {
  OrvexSim::addQuad(10);
  OrvexSim::addSmall(11);
  OrvexSim::setCurrentOverride(10, 2, 12.34);
  OrvexSim::setRpmOverride(10, 1, 4321);
  OrvexSim::setTemperature(10, 41.5);
  OrvexSim::setCurrentOverride(11, 0, 17);
  OrvexSim::setFirmwareVersion(11, 2, 5, 19);
  const OrvexLib_Handle four = quad(10);
  const OrvexLib_Handle one = small(11);
  EXPECT_TRUE(freshWith(four, ORVEXLIB_READING_CURRENT_AMPS, 2, [](double v) { return v == 12.34; }));
  EXPECT_TRUE(freshWith(four, ORVEXLIB_READING_SPEED_RPM, 1, [](double v) { return v == 4321; }));
  EXPECT_TRUE(freshWith(four, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, [](double v) { return v == 41.5; }));
  EXPECT_TRUE(freshWith(one, ORVEXLIB_READING_CURRENT_AMPS, 0, [](double v) { return v == 17; }));
  char text[ORVEXLIB_TEXT_CAPACITY];
  EXPECT_TRUE(eventually([&] {
    OrvexLib_readText(one, ORVEXLIB_TEXT_FIRMWARE, text, sizeof text, nullptr);
    return std::string(text) == "Firmware Version: [2.5.19]";
  }));
  // The buffer still holds the firmware text until this read replaces it; that text differs from
  // the one awaited, so a leftover cannot pass.
  EXPECT_TRUE(eventually([&] {
    OrvexLib_readText(one, ORVEXLIB_TEXT_HARDWARE, text, sizeof text, nullptr);
    return std::string(text) == "Hardware: Orvex Small, Version: 1";
  }));
  // The receive time is the platform's, before now: of a reply just taken
  // (the current, unread while the texts came, may have gone unpolled).
  ASSERT_TRUE(freshWith(four, ORVEXLIB_READING_CURRENT_AMPS, 2, [](double v) { return v == 12.34; }));
  OrvexLib_Sample sample{};
  ASSERT_EQ(OrvexLib_read(four, ORVEXLIB_READING_CURRENT_AMPS, 2, &sample), ORVEXLIB_OK);
  EXPECT_LE(sample.receivedMicros, OrvexLib_nowMicros());
  // The clock is read again after the sample, so the 200 ms allowed also cover the time this test
  // itself takes between the two.
  EXPECT_GE(sample.receivedMicros, OrvexLib_nowMicros() - 200'000);
  int32_t answering = 0;
  ASSERT_EQ(OrvexLib_answering(four, &answering), ORVEXLIB_OK);
  EXPECT_EQ(answering, 1);
}

// Enabled, both models' motors turn at the speed commanded, and their
// encoders count: distances at each channel's factor.
TEST_F(Api, MotorsAndEncodersOfBothModels) {
  OrvexSim::addQuad(12);
  OrvexSim::addSmall(13);
  const OrvexLib_Handle four = quad(12);
  const OrvexLib_Handle one = small(13);
  // Both controllers must be getting heartbeats before a speed is commanded, since one without
  // them stops its motors.
  ASSERT_TRUE(eventually([] { return OrvexSim::heartbeatActive(12) && OrvexSim::heartbeatActive(13); }));
  ASSERT_EQ(OrvexLib_setDistancePerTick(four, 3, 0.5), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_setSpeed(four, 3, 1.0), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_setSpeed(one, 0, -1.0), ORVEXLIB_OK);
  EXPECT_TRUE(freshWith(four, ORVEXLIB_READING_SPEED_RPM, 3, [](double v) { return v > 2000; }));
  EXPECT_TRUE(freshWith(four, ORVEXLIB_READING_ENCODER_TICKS, 3, [](double v) { return v > 1000; }));
  EXPECT_TRUE(freshWith(one, ORVEXLIB_READING_ENCODER_TICKS, 0, [](double v) { return v < -1000; }));
  OrvexLib_Sample ticks{};
  OrvexLib_Sample distance{};
  ASSERT_EQ(OrvexLib_read(four, ORVEXLIB_READING_ENCODER_TICKS, 3, &ticks), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_read(four, ORVEXLIB_READING_ENCODER_DISTANCE, 3, &distance), ORVEXLIB_OK);
  // A reply may arrive between the two reads, and then they come from different counts. Only with
  // equal update counts do both describe the same reply: 1200 ticks must then give exactly 600.0.
  if (ticks.updates == distance.updates) {
    EXPECT_EQ(distance.value, ticks.value * 0.5);
  }
  EXPECT_EQ(OrvexSim::command(12, 0), 0.0) << "only channel 3 driven";
}

TEST_F(Api, BoardVoltagesAndRawValues) {
  OrvexSim::setBoardConnected(true);
  OrvexSim::setBoardVoltage(0, 1.25);
  OrvexSim::setBoardVoltage(3, 2.0);
  const OrvexLib_Handle sensor = board(1, 4.096);
  // +-2.048 V in 12 bits: 1 mV a code; volts are raw x 4.096 / 2048.
  EXPECT_TRUE(freshWith(sensor, ORVEXLIB_READING_INPUT_RAW, 0, [](double v) { return v == 1250; }));
  // Input 3 at 2.0 V is code 2000, and 2000 x 4.096 / 2048 = 4.0. One code is 2 mV here, so the
  // tolerance lets the reading be one code off but not two.
  EXPECT_TRUE(freshWith(sensor, ORVEXLIB_READING_INPUT_VOLTS, 3,
                        [](double v) { return std::fabs(v - 4.0) < 0.003; }));
}

// Eight of each model, each answering with values of its own: every object
// reads its own device.
TEST_F(Api, ManyDevicesOfBothModelsAtOnce) {
  std::vector<std::pair<OrvexLib_Handle, int>> handles;
  // Odd numbers are quads, told apart by temperature, and even ones small controllers, told apart
  // by current: 7 must read 27 and 8 must read 8. All sixteen are open before the first is read.
  for (int number = 1; number <= 16; ++number) {
    if (number % 2) {
      OrvexSim::addQuad(number);
      OrvexSim::setTemperature(number, 20 + number);
      handles.emplace_back(quad(number), number);
    } else {
      OrvexSim::addSmall(number);
      OrvexSim::setCurrentOverride(number, 0, number);
      handles.emplace_back(small(number), number);
    }
  }
  for (const auto& [handle, number] : handles) {
    const int reading = number % 2 ? ORVEXLIB_READING_TEMPERATURE_CELSIUS : ORVEXLIB_READING_CURRENT_AMPS;
    const double expected = number % 2 ? 20 + number : number;
    EXPECT_TRUE(freshWith(handle, reading, 0, [&](double v) { return v == expected; })) << number;
  }
  for (int number = 1; number <= 16; ++number) EXPECT_TRUE(OrvexSim::heartbeatActive(number)) << number;
}

TEST_F(Api, CloseStopsHeartbeatsAndPolls) {
  OrvexSim::addQuad(20);
  OrvexSim::addQuad(21);
  const OrvexLib_Handle closed = quad(20);
  const OrvexLib_Handle kept = quad(21);
  // Both are seen to answer first, so that the silence after the close means something.
  EXPECT_TRUE(freshWith(closed, ORVEXLIB_READING_CURRENT_AMPS, 0, [](double) { return true; }));
  EXPECT_TRUE(freshWith(kept, ORVEXLIB_READING_CURRENT_AMPS, 0, [](double) { return true; }));
  ASSERT_EQ(OrvexLib_close(closed), ORVEXLIB_OK);
  // Taken once the close has returned: frames that went out while it ran are allowed, later ones
  // are not.
  const auto closedAt = HalSim::Clock::now();
  // Longer than the 250 ms after which a controller's watchdog stops its motors, so the heartbeat
  // check below finds it expired.
  std::this_thread::sleep_for(300ms);
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    // The low six bits are the device number, so this catches heartbeats, polls and every other
    // message to controller 20.
    if ((frame.identifier & 0x3F) == 20) {
      EXPECT_LT(frame.time, closedAt);
    }
  }
  EXPECT_FALSE(OrvexSim::heartbeatActive(20)) << "its watchdog stopped its motors";
  EXPECT_TRUE(OrvexSim::heartbeatActive(21));
  OrvexLib_read(kept, ORVEXLIB_READING_CURRENT_AMPS, 0, nullptr);
  EXPECT_FALSE(sentTo(id(Api_::currentQuery, 21)).empty());
}

TEST_F(Api, WaitsEndWithTheNextReplyTheTimeLimitOrTheClose) {
  OrvexSim::addSmall(30);
  const OrvexLib_Handle answering = small(30);
  // No controller 31 is simulated, so nothing ever answers this handle.
  const OrvexLib_Handle silent = quad(31);
  OrvexLib_Sample first{};
  ASSERT_EQ(OrvexLib_waitForUpdate(answering, ORVEXLIB_READING_CURRENT_AMPS, 0, 2000, &first), ORVEXLIB_OK);
  OrvexLib_Sample next{};
  ASSERT_EQ(OrvexLib_waitForUpdate(answering, ORVEXLIB_READING_CURRENT_AMPS, 0, 2000, &next), ORVEXLIB_OK);
  // The second wait ends at the very next reply: one more update, not the sample already returned
  // and not a later one.
  EXPECT_EQ(next.updates, first.updates + 1);
  EXPECT_GT(next.receivedMicros, first.receivedMicros);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OrvexLib_waitForUpdate(silent, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, 150, &next),
            ORVEXLIB_ERROR_TIMEOUT);
  // Only a lower bound, as a loaded machine may wake the waiting thread late.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  // The sample held a reply from the other device until now, so this state shows that a wait that
  // times out still fills it in.
  EXPECT_EQ(next.state, ORVEXLIB_NEVER_RECEIVED);

  // Closes the handle from a second thread while this one waits. The 5000 ms limit is far beyond
  // the 50 ms delay, so the close is what ends the wait.
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    OrvexLib_close(silent);
  });
  EXPECT_EQ(OrvexLib_waitForUpdate(silent, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, 5000, &next),
            ORVEXLIB_ERROR_CLOSED);
  // Must be reached on every path, because destroying a thread that is still joinable ends the
  // program; the check above is an EXPECT, which carries on after a failure.
  closer.join();
}

}  // namespace
}  // namespace ApiTest
