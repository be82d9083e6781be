// Every function's errors: bad handles, numbers, channels, readings, values
// and buffers, each with its status and a text of its own.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "protocol/Models.h"
#include "tests/orvexlib/api/ApiFixture.h"

namespace ApiTest {
namespace {

TEST_F(Api, OpensRefuseWhatCannotBeOpened) {
  OrvexLib_Handle handle = 0;
  for (const int number : {0, 64, -1, 1000}) {
    EXPECT_EQ(OrvexLib_openQuad(number, &handle), ORVEXLIB_ERROR_DEVICE_NUMBER) << number;
    EXPECT_EQ(OrvexLib_openSmall(number, &handle), ORVEXLIB_ERROR_DEVICE_NUMBER) << number;
  }
  EXPECT_EQ(OrvexLib_openQuad(1, nullptr), ORVEXLIB_ERROR_ARGUMENT);
  const OrvexLib_Handle first = quad(1);
  EXPECT_EQ(OrvexLib_openQuad(1, &handle), ORVEXLIB_ERROR_ALREADY_OPEN);
  EXPECT_EQ(OrvexLib_openSmall(1, &handle), ORVEXLIB_ERROR_NUMBER_IN_USE);
  small(63);
  EXPECT_EQ(OrvexLib_openQuad(63, &handle), ORVEXLIB_ERROR_NUMBER_IN_USE);
  for (const int port : {-1, 2}) EXPECT_EQ(OrvexLib_openBoard(port, 5.0, &handle), ORVEXLIB_ERROR_BOARD);
  // No converter's reference: refused rather than turned into huge volts.
  for (const double volts : {0.0, -3.3, 0.05, 10.5, 1e300, std::nan(""),
                             std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(OrvexLib_openBoard(1, volts, &handle), ORVEXLIB_ERROR_BOARD) << volts;
  }
  board(0, 0.1);
  board(1, 10.0);
  EXPECT_EQ(OrvexLib_openBoard(1, 5.0, &handle), ORVEXLIB_ERROR_ALREADY_OPEN);
  EXPECT_EQ(handle, 0) << "left alone on errors";
  EXPECT_GT(first, 0);
}

using Open = OrvexLib_Status (*)(int32_t, OrvexLib_Handle*);

// The C function that opens a model's controllers: each model has its own.
Open openOf(Orvex::Model model) {
  switch (model) {
    case Orvex::Model::Quad: return OrvexLib_openQuad;
    case Orvex::Model::Small: return OrvexLib_openSmall;
  }
  return nullptr;
}

// Each model's open, channels and configure hold to its row's ranges, to
// the edges.
TEST_F(Api, EachModelKeepsToItsRowsRangesToTheEdges) {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    SCOPED_TRACE(row.name);
    const Open open = openOf(row.model);
    OrvexLib_Handle handle = 0;
    EXPECT_EQ(open(row.deviceNumbers.lowest - 1, &handle), ORVEXLIB_ERROR_DEVICE_NUMBER);
    EXPECT_EQ(open(row.deviceNumbers.highest + 1, &handle), ORVEXLIB_ERROR_DEVICE_NUMBER);
    for (const std::int32_t number : {row.deviceNumbers.lowest, row.deviceNumbers.highest}) {
      ASSERT_EQ(open(number, &handle), ORVEXLIB_OK) << number;
      const Orvex::Range hertz = row.frequencies;
      EXPECT_EQ(OrvexLib_configure(handle, 0, hertz.lowest - 1), ORVEXLIB_ERROR_FREQUENCY);
      EXPECT_EQ(OrvexLib_configure(handle, 0, hertz.highest + 1), ORVEXLIB_ERROR_FREQUENCY);
      EXPECT_EQ(OrvexLib_configure(handle, row.channels - 1, hertz.lowest), ORVEXLIB_OK);
      EXPECT_EQ(OrvexLib_configure(handle, 0, hertz.highest), ORVEXLIB_OK);
      EXPECT_EQ(OrvexLib_configure(handle, row.channels, hertz.highest), ORVEXLIB_ERROR_CHANNEL);
      EXPECT_EQ(OrvexLib_close(handle), ORVEXLIB_OK);
    }
  }
}

TEST_F(Api, ClosedAndForgedHandlesAreRefusedEverywhere) {
  const OrvexLib_Handle closed = quad(5);
  ASSERT_EQ(OrvexLib_close(closed), ORVEXLIB_OK);
  const OrvexLib_Handle reopened = quad(5);
  EXPECT_NE(reopened, closed) << "a new handle for the new opening";
  OrvexLib_Sample sample{};
  char text[ORVEXLIB_TEXT_CAPACITY];
  int32_t answering = 0;
  for (const OrvexLib_Handle bad : {closed, 0, -1, reopened + 1, reopened ^ 0x100, 0x7FFFFFFF}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(OrvexLib_close(bad), ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_setSpeed(bad, 0, 0.5), ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_read(bad, ORVEXLIB_READING_CURRENT_AMPS, 0, &sample), ORVEXLIB_ERROR_HANDLE);
    EXPECT_TRUE(std::isnan(OrvexLib_readValue(bad, ORVEXLIB_READING_CURRENT_AMPS, 0)));
    EXPECT_EQ(OrvexLib_readState(bad, ORVEXLIB_READING_CURRENT_AMPS, 0), ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_readText(bad, ORVEXLIB_TEXT_FIRMWARE, text, sizeof text, nullptr),
              ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_answering(bad, &answering), ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_setPriority(bad, 0, 0, ORVEXLIB_PRIORITY_SLOW), ORVEXLIB_ERROR_HANDLE);
    EXPECT_EQ(OrvexLib_setPriority(bad, ORVEXLIB_READING_CURRENT_AMPS, 0, 9), ORVEXLIB_ERROR_HANDLE);
  }
  EXPECT_EQ(OrvexLib_close(reopened), ORVEXLIB_OK);
  EXPECT_EQ(OrvexLib_close(reopened), ORVEXLIB_ERROR_HANDLE);
}

// One row: the device to open, the reading and index to ask for, and the status expected. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ReadingCase {
  const char* name;
  int kind;  // 0 four-channel, 1 single-channel, 2 board
  int reading;
  int index;
  OrvexLib_Status status;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which Api already
// brings.
class Readings : public Api, public ::testing::WithParamInterface<ReadingCase> {};

// Asks for the same reading through read and readState, which must agree on whether it exists.
TEST_P(Readings, ExistOnlyWhereTheDeviceHasThem) {
  const ReadingCase& c = GetParam();
  const OrvexLib_Handle handle = c.kind == 0 ? quad(2) : c.kind == 1 ? small(2) : board(1, 5.0);
  OrvexLib_Sample sample{};
  // OK here says that the device has such a reading, not that a value has arrived; the sample's
  // state tells that.
  EXPECT_EQ(OrvexLib_read(handle, c.reading, c.index, &sample), c.status);
  const int32_t state = OrvexLib_readState(handle, c.reading, c.index);
  if (c.status == ORVEXLIB_OK) {
    // A state, not an error; the bus thread may have answered the first read
    // already (a board conversion takes a millisecond).
    EXPECT_TRUE(state == ORVEXLIB_NEVER_RECEIVED || state == ORVEXLIB_FRESH) << state;
  } else {
    EXPECT_EQ(state, c.status);
  }
  // The null sample is reported first, even in rows whose reading does not exist.
  EXPECT_EQ(OrvexLib_read(handle, c.reading, c.index, nullptr), ORVEXLIB_ERROR_ARGUMENT);
}

// Rows on both sides of the limits: current index 3 exists on a quad and 4 does not, while
// temperature is one per device, so its index 1 is refused. Refusals at index 0 are readings that
// the model lacks altogether.
INSTANTIATE_TEST_SUITE_P(
    Table, Readings,
    ::testing::Values(
        ReadingCase{"QuadCurrent3", 0, ORVEXLIB_READING_CURRENT_AMPS, 3, ORVEXLIB_OK},
        ReadingCase{"QuadCurrent4", 0, ORVEXLIB_READING_CURRENT_AMPS, 4, ORVEXLIB_ERROR_READING},
        ReadingCase{"QuadSpeedMinus1", 0, ORVEXLIB_READING_SPEED_RPM, -1, ORVEXLIB_ERROR_READING},
        ReadingCase{"QuadTemperature", 0, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, ORVEXLIB_OK},
        ReadingCase{"QuadTemperature1", 0, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 1, ORVEXLIB_ERROR_READING},
        ReadingCase{"QuadDistance3", 0, ORVEXLIB_READING_ENCODER_DISTANCE, 3, ORVEXLIB_OK},
        ReadingCase{"QuadVolts", 0, ORVEXLIB_READING_INPUT_VOLTS, 0, ORVEXLIB_ERROR_READING},
        ReadingCase{"SmallTicks", 1, ORVEXLIB_READING_ENCODER_TICKS, 0, ORVEXLIB_OK},
        ReadingCase{"SmallCurrent1", 1, ORVEXLIB_READING_CURRENT_AMPS, 1, ORVEXLIB_ERROR_READING},
        ReadingCase{"SmallSpeed", 1, ORVEXLIB_READING_SPEED_RPM, 0, ORVEXLIB_ERROR_READING},
        ReadingCase{"SmallTemperature", 1, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, ORVEXLIB_ERROR_READING},
        ReadingCase{"BoardVolts3", 2, ORVEXLIB_READING_INPUT_VOLTS, 3, ORVEXLIB_OK},
        ReadingCase{"BoardRaw4", 2, ORVEXLIB_READING_INPUT_RAW, 4, ORVEXLIB_ERROR_READING},
        ReadingCase{"BoardCurrent", 2, ORVEXLIB_READING_CURRENT_AMPS, 0, ORVEXLIB_ERROR_READING},
        ReadingCase{"NoSuchReading", 0, 99, 0, ORVEXLIB_ERROR_READING}),
    [](const auto& row) { return std::string(row.param.name); });

// A priority names a reading the device has (or all, reading 0) and one of
// the three priorities; the load's figures need somewhere to go.
TEST_F(Api, PrioritiesAndTheBusLoadCheckTheirArguments) {
  const OrvexLib_Handle q = quad(5);
  const OrvexLib_Handle s = small(6);
  struct Row {
    OrvexLib_Handle device;
    int32_t reading, index, priority;
    OrvexLib_Status expected;
  };
  for (const Row& row : {
           Row{q, 0, 99, ORVEXLIB_PRIORITY_SLOW, ORVEXLIB_OK},  // every reading, index ignored
           Row{q, ORVEXLIB_READING_SPEED_RPM, 3, ORVEXLIB_PRIORITY_FAST, ORVEXLIB_OK},
           Row{q, ORVEXLIB_READING_SPEED_RPM, 4, ORVEXLIB_PRIORITY_FAST, ORVEXLIB_ERROR_READING},
           Row{q, ORVEXLIB_READING_INPUT_VOLTS, 0, ORVEXLIB_PRIORITY_NORMAL, ORVEXLIB_ERROR_READING},
           Row{s, ORVEXLIB_READING_SPEED_RPM, 0, ORVEXLIB_PRIORITY_NORMAL, ORVEXLIB_ERROR_READING},
           Row{s, ORVEXLIB_READING_CURRENT_AMPS, 0, ORVEXLIB_PRIORITY_FAST - 1, ORVEXLIB_ERROR_ARGUMENT},
           Row{s, 0, 0, ORVEXLIB_PRIORITY_SLOW + 1, ORVEXLIB_ERROR_ARGUMENT},
       }) {
    EXPECT_EQ(OrvexLib_setPriority(row.device, row.reading, row.index, row.priority), row.expected)
        << row.reading << " " << row.index << " " << row.priority;
  }
  EXPECT_EQ(OrvexLib_busLoad(nullptr), ORVEXLIB_ERROR_ARGUMENT);
}

TEST_F(Api, CommandsCheckTheirArgumentsAndSendNothingThen) {
  const OrvexLib_Handle four = quad(3);
  const OrvexLib_Handle one = small(4);
  const OrvexLib_Handle sensor = board(1, 5.0);
  HalSim::clearSentFrames();
  // A quad's channels are 0 to 3 and a small's only channel is 0, so 4 and 1 are the first ones
  // past the end.
  EXPECT_EQ(OrvexLib_setSpeed(four, 4, 0.5), ORVEXLIB_ERROR_CHANNEL);
  EXPECT_EQ(OrvexLib_setSpeed(one, 1, 0.5), ORVEXLIB_ERROR_CHANNEL);
  EXPECT_EQ(OrvexLib_disable(four, -1), ORVEXLIB_ERROR_CHANNEL);
  // Finite speeds out of range are limited instead (-1.5 is taken as -1), but NaN has no nearest
  // speed.
  EXPECT_EQ(OrvexLib_setSpeed(four, 0, std::nan("")), ORVEXLIB_ERROR_SPEED);
  EXPECT_EQ(OrvexLib_configure(four, 0, -1), ORVEXLIB_ERROR_FREQUENCY);
  // One above the highest frequency accepted, 20000.
  EXPECT_EQ(OrvexLib_configure(one, 0, 20001), ORVEXLIB_ERROR_FREQUENCY);
  EXPECT_EQ(OrvexLib_resetEncoder(four, 7), ORVEXLIB_ERROR_CHANNEL);
  // The board's handle is open, but a board has no motor, so the handle itself counts as wrong.
  EXPECT_EQ(OrvexLib_setSpeed(sensor, 0, 0.5), ORVEXLIB_ERROR_HANDLE);
  EXPECT_EQ(OrvexLib_setDistancePerTick(four, 0, std::nan("")), ORVEXLIB_ERROR_ARGUMENT);
  // The open controllers' heartbeats go on meanwhile, so the record need not be empty; any other
  // frame would come from a refused command.
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    // Shifting out the six bits of the device number leaves the ten-bit API number.
    const std::uint32_t api = (frame.identifier >> 6) & 0x3FF;
    EXPECT_TRUE(api == Orvex::Api::heartbeatActive || api == Orvex::Api::heartbeatInactive) << api;
  }
}

TEST_F(Api, TextsAndBuffers) {
  const OrvexLib_Handle handle = quad(6);
  // Filled beforehand, so that the empty text expected below must have been written by the call.
  char text[4] = "xyz";
  EXPECT_EQ(OrvexLib_readText(handle, ORVEXLIB_TEXT_SERIAL, nullptr, 4, nullptr), ORVEXLIB_ERROR_ARGUMENT);
  EXPECT_EQ(OrvexLib_readText(handle, ORVEXLIB_TEXT_SERIAL, text, 0, nullptr), ORVEXLIB_ERROR_ARGUMENT);
  EXPECT_EQ(OrvexLib_readText(handle, 4, text, 4, nullptr), ORVEXLIB_ERROR_READING);
  OrvexLib_Sample sample{};
  EXPECT_EQ(OrvexLib_readText(handle, ORVEXLIB_TEXT_SERIAL, text, 4, &sample), ORVEXLIB_OK);
  EXPECT_STREQ(text, "") << "nothing received yet";
  EXPECT_EQ(sample.state, ORVEXLIB_NEVER_RECEIVED);
  // Placed now, it may answer once with its first serial number before the
  // one set: texts are asked again a second later.
  OrvexSim::addQuad(6);
  // Each part is shown as eight hexadecimal digits, so the last one, 1, becomes 00000001.
  OrvexSim::setSerialNumber(6, 0x12345678, 0x89ABCDEF, 1);
  char whole[ORVEXLIB_TEXT_CAPACITY];
  ASSERT_TRUE(eventually([&] {
    return OrvexLib_readText(handle, ORVEXLIB_TEXT_SERIAL, whole, sizeof whole, nullptr) == ORVEXLIB_OK &&
           std::string(whole) == "12345678-89ABCDEF-00000001";
  }));
  // Four bytes hold three characters and the terminator. The shortened text is still written,
  // although the status is an error.
  EXPECT_EQ(OrvexLib_readText(handle, ORVEXLIB_TEXT_SERIAL, text, 4, nullptr), ORVEXLIB_ERROR_TEXT_TRUNCATED);
  EXPECT_STREQ(text, "123");
}

TEST_F(Api, SettingsKeepToTheirRanges) {
  int32_t value = 0;
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_POLL_EXPIRY_MS, &value), ORVEXLIB_OK);
  EXPECT_EQ(value, 1000);
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_STALE_ROUNDS, &value), ORVEXLIB_OK);
  EXPECT_EQ(value, 3);
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_LATE_REPLY_MS, &value), ORVEXLIB_OK);
  EXPECT_EQ(value, 20);
  // Values just outside a range, a setting that can only be read (0 is a value it reports, yet
  // setting it is refused), and a setting number that does not exist.
  const std::pair<int32_t, int32_t> outOfRange[] = {
      {ORVEXLIB_SETTING_POLL_EXPIRY_MS, 0}, {ORVEXLIB_SETTING_STALE_ROUNDS, 0},
      {ORVEXLIB_SETTING_LATE_REPLY_MS, -1}, {ORVEXLIB_SETTING_BUS_PRIORITY, 100},
      {ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT, 0}, {99, 1}};
  for (const auto& [setting, bad] : outOfRange) {
    EXPECT_EQ(OrvexLib_setSetting(setting, bad), ORVEXLIB_ERROR_SETTING) << setting;
  }
  EXPECT_EQ(OrvexLib_getSetting(99, &value), ORVEXLIB_ERROR_SETTING);
  EXPECT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_STALE_ROUNDS, nullptr), ORVEXLIB_ERROR_ARGUMENT);
  EXPECT_EQ(OrvexLib_setSetting(ORVEXLIB_SETTING_STALE_ROUNDS, 5), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_STALE_ROUNDS, &value), ORVEXLIB_OK);
  EXPECT_EQ(value, 5);
}

// A real-time priority where the system permits it (root, or an rtprio
// limit), refused otherwise; normal again at 0.
TEST_F(Api, BusPriorityIsAppliedOrRefused) {
  quad(7);
  const OrvexLib_Status status = OrvexLib_setSetting(ORVEXLIB_SETTING_BUS_PRIORITY, 10);
  // Starts at a value neither branch expects, so a call that stored nothing would show.
  int32_t inEffect = -1;
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT, &inEffect), ORVEXLIB_OK);
  if (status == ORVEXLIB_OK) {
    EXPECT_EQ(inEffect, 10);
  } else {
    EXPECT_EQ(status, ORVEXLIB_ERROR_PRIORITY);
    EXPECT_EQ(inEffect, 0);
  }
  // Going back to normal must succeed whether or not the real-time priority was granted.
  EXPECT_EQ(OrvexLib_setSetting(ORVEXLIB_SETTING_BUS_PRIORITY, 0), ORVEXLIB_OK);
  ASSERT_EQ(OrvexLib_getSetting(ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT, &inEffect), ORVEXLIB_OK);
  EXPECT_EQ(inEffect, 0);
}

TEST_F(Api, EveryStatusHasItsOwnText) {
  std::set<std::string> texts;
  // Codes run downwards from OK without gaps, ERROR_CLOSED being the lowest. A new code below it
  // needs this bound moved.
  for (OrvexLib_Status status = ORVEXLIB_OK; status >= ORVEXLIB_ERROR_CLOSED; --status) {
    texts.insert(OrvexLib_statusText(status));
  }
  // The set drops duplicates, so two codes sharing a text make it too small. If the lowest code
  // were -3, the codes 0 to -3 would need 1 + 3 = 4 texts.
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(1 - ORVEXLIB_ERROR_CLOSED));
  EXPECT_FALSE(texts.count("unknown status"));
  EXPECT_STREQ(OrvexLib_statusText(-999), "unknown status");
}

}  // namespace
}  // namespace ApiTest
