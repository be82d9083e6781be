/*
 * Drives the single-channel driver against the simulated platform and compares what a call
 * returns, prints and sends, and how long it pauses. The create and destroy cases run with a real
 * heartbeat thread, so they look at frames by sending thread and by time. The command and query
 * cases skip create and store a device number directly, which leaves the test thread as the sender
 * of the frames they examine. Queries run twice over: once with no reply waiting, where the
 * fallback result and the printed line count, and once with replies queued beforehand, where the
 * decoding counts. Tables of rows feed the parameterised cases.
 */
#include "driver/small/OrvexSmallDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Catalogue.h"
#include "tests/driver/small/SmallTest.h"
#include "tests/support/Stdout.h"

namespace {

using namespace OrvexSmallJNI;
using HalSim::Bytes;
using SmallTest::heartbeatSender;
using SmallTest::pausesOnThisThread;
using TestFrames::id;
using TestFrames::sentOnThisThread;
namespace Api = Orvex::Api;

// 100 ms in nanoseconds. The tests compare the whole list of pauses with this one entry, so a
// second pause or another duration fails them.
constexpr std::int64_t kQueryPauseNs = 100'000'000;
constexpr std::int32_t kPlatformHandle = -123456;  // negative: it must come back as it is

// Results of every type as text, exact enough to tell 10 from 10.07 or -0 from 0.
std::string show(std::int32_t value) { return std::to_string(value); }
// 17 significant digits are enough to tell any two different doubles apart; the stream's default
// of 6 would round close values to the same text.
std::string show(double value) {
  std::ostringstream text;
  text << std::setprecision(17) << value;
  return text.str();
}

// The range checks of create, and its failures, are the model's own
// (tests/driver/controller); the two models side by side are tests/driver/stress's.

// ---- create: success

struct AcceptedCreate {
  // The two frequency bytes are written out by hand in the rows instead of being computed from
  // frequency, so the test does not repeat the driver's own arithmetic.
  const char* name;
  std::int16_t deviceNumber;
  std::int16_t frequency;
  std::uint8_t frequencyLow;
  std::uint8_t frequencyHigh;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failing row would be printed as raw bytes.
void PrintTo(const AcceptedCreate& row, std::ostream* os) { *os << row.name; }

class CreateAccepts : public SmallTest::SmallTest,
                      public testing::WithParamInterface<AcceptedCreate> {};

// Follows one successful create through its effects: the returned handle, the printed line, the
// cleared flag, the stored device number, the opened device, the configuration frame and the
// heartbeat thread.
TEST_P(CreateAccepts, OpensConfiguresStartsTheHeartbeatAndSaysSo) {
  const AcceptedCreate& row = GetParam();
  HalSim::setNextHandle(kPlatformHandle);
  // Starts as true so that finding it false afterwards proves the create wrote it.
  bool stop = true;
  // Counted before the create, because the check below is on the difference: exactly one more
  // thread.
  const std::size_t threads = TestThreads::count();
  CapturedStdout out;

  EXPECT_EQ(c_OrvexSmall_create(row.deviceNumber, row.frequency, stop), kPlatformHandle);

  EXPECT_EQ(out.text(), "Orvex Initialized\n");
  EXPECT_FALSE(stop);
  EXPECT_EQ(deviceID, row.deviceNumber);
  const auto opens = HalSim::opens();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].manufacturer, 12);
  EXPECT_EQ(opens[0].deviceId, row.deviceNumber);
  EXPECT_EQ(opens[0].deviceType, 2);
  // The heartbeat thread may already be sending by now. Looking at this thread's frames alone
  // keeps the count at one, whatever the timing.
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(Api::configureFrequency, row.deviceNumber));
  EXPECT_EQ(sent[0].data, (Bytes{0, row.frequencyLow, row.frequencyHigh, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sent[0].length, 8);
  // One new thread, the one task holds, beating for the new device number.
  EXPECT_EQ(TestThreads::count(), threads + 1);
  // Has to be a fatal check, since the next line dereferences the pointer. That line waits for a
  // beat, and if none arrives the empty optional compares unequal to the id and the test fails.
  ASSERT_NE(task.load(), nullptr);
  EXPECT_EQ(heartbeatSender(row.deviceNumber), task.load()->id);
}

// The frequency travels low byte first: 20000 is 0x4E20, so 0x20 = 32 comes before 0x4E = 78, and
// 78 x 256 + 32 gives 20000 again. The rows pair the device numbers 1 and 63 with the frequencies
// 0 and 20000.
INSTANTIATE_TEST_SUITE_P(Rows, CreateAccepts,
                         testing::Values(AcceptedCreate{"Device1Frequency0", 1, 0, 0, 0},
                                         AcceptedCreate{"Device1Frequency20000", 1, 20000, 32, 78},
                                         AcceptedCreate{"Device63Frequency0", 63, 0, 0, 0},
                                         AcceptedCreate{"Device63Frequency20000", 63, 20000, 32,
                                                        78}),
                         TestRows::RowName());

using Lifecycle = SmallTest::SmallTest;

TEST_F(Lifecycle, EachCreateAddsAHeartbeatAndALineAndTheLastOneIsKept) {
  const std::size_t threads = TestThreads::count();
  CapturedStdout out;
  bool stop = true;
  ASSERT_NE(c_OrvexSmall_create(3, 100, stop), 0);
  // Kept because the second create overwrites task. The object is still read through this pointer
  // at the end of the test, so a create must not free the one it replaces.
  Orvex::HeartbeatThread* const first = task;
  ASSERT_TRUE(heartbeatSender(3));
  ASSERT_NE(c_OrvexSmall_create(4, 100, stop), 0);
  // Taken after the second create has returned, so a beat for device 3 from this moment on cannot
  // be one left over from before it.
  const auto secondCreated = HalSim::Clock::now();

  EXPECT_EQ(out.text(), "Orvex Initialized\nOrvex Initialized\n");
  EXPECT_EQ(TestThreads::count(), threads + 2);
  EXPECT_EQ(deviceID, 4);
  ASSERT_NE(task.load(), nullptr);
  EXPECT_NE(task.load(), first);
  EXPECT_EQ(heartbeatSender(4), task.load()->id);
  // The first heartbeat goes on, from its own thread, to its own device number.
  EXPECT_EQ(heartbeatSender(3, secondCreated), first->id);
}

TEST_F(Lifecycle, DestroyReleasesTheHandleOnly) {
  CapturedStdout out;
  bool stop = false;
  const std::int32_t handle = c_OrvexSmall_create(7, 100, stop);
  ASSERT_NE(handle, 0);
  ASSERT_TRUE(heartbeatSender(7));  // the first beat, so that a later one is a second
  // Drops the configuration frame of the create, so that the ID query sent after the destroy is
  // the one frame left to count.
  HalSim::clearSentFrames();

  c_OrvexSmall_destroy(handle);
  // Read after the destroy: a beat at or after this time shows that the thread outlived the
  // release of the handle.
  const auto destroyed = HalSim::Clock::now();

  EXPECT_EQ(HalSim::releases(), std::vector<std::int32_t>{handle});
  EXPECT_EQ(deviceID, 7);
  EXPECT_EQ(c_OrvexSmall_getID(handle), 0);  // nobody answers in the simulation
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(Api::deviceNumberQuery, 7));
  EXPECT_EQ(heartbeatSender(7, destroyed), task.load()->id);
}

// ---- commands

// Every message goes to the module's device number, whatever handle is given.
constexpr int kDevice = 21;
// Differs from kDevice on purpose: a command that addressed its frame by the handle would produce
// another identifier and fail.
constexpr std::int32_t kOtherHandle = 4;

// The module holds a stored device number; no create, so no heartbeat.
class AtStoredDevice : public SmallTest::SmallTest {
 protected:
  // The base SetUp resets the device number to 0, so the store has to come after it.
  void SetUp() override {
    SmallTest::SetUp();
    deviceID = kDevice;
  }

  // The one frame the test thread sent; nothing printed, no pause.
  HalSim::SentFrame onlyFrame() {
    // Non-fatal checks, because GoogleTest's fatal ones need a function returning void. The empty
    // case is therefore handled by hand: a default frame is returned instead of indexing an empty
    // list.
    EXPECT_EQ(out_.text(), "");
    EXPECT_TRUE(pausesOnThisThread().empty());
    const auto sent = sentOnThisThread();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? HalSim::SentFrame{} : sent[0];
  }

  // A member, so it is in place before the test body runs and also covers what SetUp prints.
  CapturedStdout out_;
};

// The magnitude is in hundredths of full speed, without sign: 0.5 becomes 50 and -1.0 becomes 100.
// The direction is in the two flags, 1 and 0 for the first, 0 and 1 for the second.
struct SpeedRow {
  const char* name;
  double speed;
  std::uint8_t magnitude;
  std::uint8_t notNegative;
  std::uint8_t notPositive;
};
void PrintTo(const SpeedRow& row, std::ostream* os) { *os << row.name; }

class SpeedFrames : public AtStoredDevice, public testing::WithParamInterface<SpeedRow> {};

TEST_P(SpeedFrames, CarryMagnitudeAndDirectionBits) {
  const SpeedRow& row = GetParam();
  c_OrvexSmall_setMotorSpeed(kOtherHandle, row.speed);
  const auto frame = onlyFrame();
  EXPECT_EQ(frame.identifier, id(Api::setMotorSpeed, kDevice));
  EXPECT_EQ(frame.data, (Bytes{0, row.magnitude, row.notNegative, row.notPositive, 0, 0, 0, 0}));
}

// What each speed makes of bytes 1-3 is the frame's own table (tests/link);
// here: no channel (byte 0 is 0), to the stored device number.
INSTANTIATE_TEST_SUITE_P(Routing, SpeedFrames,
                         testing::Values(SpeedRow{"Half", 0.5, 50, 1, 0},
                                         SpeedRow{"MinusOne", -1.0, 100, 0, 1}),
                         TestRows::RowName());

// 70000 is 0x11170 and does not fit in 16 bits. What remains is 0x1170 = 4464, sent as 0x70 = 112
// and then 0x11 = 17. The call neither clamps nor rejects the value.
TEST_F(AtStoredDevice, ConfigureSendsTheLow16BitsOfTheFrequency) {
  c_OrvexSmall_configureMotor(kOtherHandle, 70000);
  const auto frame = onlyFrame();
  EXPECT_EQ(frame.identifier, id(Api::configureFrequency, kDevice));
  EXPECT_EQ(frame.data, (Bytes{0, 112, 17, 0, 0, 0, 0, 0}));
}

TEST_F(AtStoredDevice, DisableSendsEightZeroBytes) {
  c_OrvexSmall_disableMotor(kOtherHandle);
  const auto frame = onlyFrame();
  EXPECT_EQ(frame.identifier, id(Api::disableMotor, kDevice));
  EXPECT_EQ(frame.data, Bytes{});
  // The length is a field of its own, so zero data alone would not show that eight bytes were
  // sent.
  EXPECT_EQ(frame.length, 8);
}

TEST_F(AtStoredDevice, UnsupportedOperationsSendNothingAndReturnZero) {
  for (const std::int32_t handle : {0, 1, -1, kOtherHandle}) {
    c_OrvexSmall_setCurrentLimit(handle);
    c_OrvexSmall_clearFaults(handle);
    EXPECT_EQ(c_OrvexSmall_getLimitSwitch(handle, true), 0);
    EXPECT_EQ(c_OrvexSmall_getLimitSwitch(handle, false), 0);
    EXPECT_EQ(c_OrvexSmall_getFaults(handle), 0);
    EXPECT_EQ(c_OrvexSmall_enableSoftLimit(handle), 0);
  }
  EXPECT_TRUE(sentOnThisThread().empty());
  EXPECT_TRUE(pausesOnThisThread().empty());
  EXPECT_EQ(out_.text(), "");
}

// ---- queries

using Call = std::function<std::string(std::int32_t handle)>;

const Call getID = [](std::int32_t handle) { return show(c_OrvexSmall_getID(handle)); };
const Call getFrequency = [](std::int32_t handle) {
  return show(c_OrvexSmall_getFrequency(handle));
};
const Call getCurrent = [](std::int32_t handle) { return show(c_OrvexSmall_getCurrent(handle)); };
const Call getFirmware = [](std::int32_t handle) {
  return c_OrvexSmall_getFirmwareVersion(handle);
};
const Call getHardware = [](std::int32_t handle) {
  return c_OrvexSmall_getHardwareVersion(handle);
};
const Call getSerial = [](std::int32_t handle) { return c_OrvexSmall_getSerialNumber(handle); };

// The printed line is given without its line end, which the test adds. The result is the fallback
// a caller gets when nothing answers.
struct UnansweredRow {
  const char* name;
  std::uint32_t requestApi;
  Call call;
  const char* line;  // "": nothing printed
  const char* result;
};
void PrintTo(const UnansweredRow& row, std::ostream* os) { *os << row.name; }

class Unanswered : public AtStoredDevice, public testing::WithParamInterface<UnansweredRow> {};

TEST_P(Unanswered, AsksOncePausesOnceAndReportsExactly) {
  const UnansweredRow& row = GetParam();
  EXPECT_EQ(row.call(kOtherHandle), row.result);

  // An empty line stands for no output at all, so no line end is added for it; the serial number
  // query is that case.
  EXPECT_EQ(out_.text(), *row.line == '\0' ? "" : std::string(row.line) + "\n");
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{kQueryPauseNs});
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, id(row.requestApi, kDevice));
  EXPECT_EQ(sent[0].data, Bytes{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Unanswered,
    testing::Values(
        UnansweredRow{"DeviceID", Api::deviceNumberQuery, getID,
                      "Device ID could not be obtained", "0"},
        UnansweredRow{"Frequency", Api::frequencyQuery, getFrequency,
                      "Motor frequency could not be obtained", "0"},
        // No motor index follows on this model.
        UnansweredRow{"Current", Api::currentQuery, getCurrent,
                      "Motor current could not be obtained", "0"},
        UnansweredRow{"Firmware", Api::firmwareQuery, getFirmware,
                      "Firmware version could not be obtained", "Firmware Version: [0.0.0]"},
        UnansweredRow{"Hardware", Api::hardwareQuery, getHardware,
                      "Hardware version could not be obtained",
                      "Hardware: Orvex Small, Version: 0"},
        UnansweredRow{"Serial", Api::serialQuery, getSerial, "", "00000000-00000000-00000000"}),
    TestRows::RowName());

// The replies are a list because a serial number arrives in three messages, while the other
// queries here need one.
struct AnsweredRow {
  const char* name;
  std::vector<std::pair<std::uint32_t, Bytes>> replies;
  Call call;
  const char* result;
};
void PrintTo(const AnsweredRow& row, std::ostream* os) { *os << row.name; }

class Answered : public AtStoredDevice, public testing::WithParamInterface<AnsweredRow> {};

TEST_P(Answered, ComputeTheResultFromTheReply) {
  const AnsweredRow& row = GetParam();
  // Queued before the call, since the query's pause returns at once and leaves no time for a later
  // reply.
  for (const auto& [api, bytes] : row.replies) TestFrames::reply(api, kDevice, bytes);
  EXPECT_EQ(row.call(kOtherHandle), row.result);
  EXPECT_EQ(out_.text(), "");
  // Holds for the serial row too: its three replies are collected after a single pause, not one
  // pause for each.
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{kQueryPauseNs});
}

// Serial words are little-endian and printed as eight upper-case hex digits: 120, 86, 52, 18 are
// 0x78, 0x56, 0x34, 0x12 and read 12345678. The third reply gives only its first byte, 1, and the
// rest count as zero, hence 00000001. The current row adds 3 and 7 to 10, where hundredths would
// give 3.07.
INSTANTIATE_TEST_SUITE_P(
    Rows, Answered,
    testing::Values(
        AnsweredRow{"DeviceIDIsByte0", {{Api::deviceNumberReply, {200, 9, 9, 9, 9, 9, 9, 9}}},
                    getID, "200"},
        // The configured 20000 is 32, 78 on the wire; only byte 0 comes back.
        AnsweredRow{"FrequencyIsByte0Only", {{Api::frequencyReply, {32, 78}}}, getFrequency,
                    "32"},
        // Byte 1 is added whole, not as hundredths.
        AnsweredRow{"Current3And7", {{Api::currentReply, {3, 7}}}, getCurrent, "10"},
        AnsweredRow{"Firmware", {{Api::firmwareReply, {1, 4, 255}}}, getFirmware,
                    "Firmware Version: [1.4.255]"},
        // A model byte other than 1 and 2 names this model, never "No Hardware
        // Found!" (the hardware text's own table is tests/driver/controller's).
        AnsweredRow{"HardwareModel7", {{Api::hardwareReply, {7, 1}}}, getHardware,
                    "Hardware: Orvex Small, Version: 1"},
        AnsweredRow{"Serial",
                    {{Api::serialReply1, {120, 86, 52, 18}},
                     {Api::serialReply2, {239, 205, 171, 137}},
                     {Api::serialReply3, {1}}},
                    getSerial,
                    "12345678-89ABCDEF-00000001"}),
    TestRows::RowName());

}  // namespace
