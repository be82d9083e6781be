// Opening and releasing the four-channel controller, its configuration frame,
// the identity and frequency queries and the information texts.
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"
#include "driver/link/Heartbeat.h"
#include "driver/link/Orvex.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "tests/driver/quad/QuadTest.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/Threads.h"
#include "tests/support/Wait.h"

namespace {

using namespace OrvexQuadJNI;
using QuadTests::expectSentOnThisThread;
using QuadTests::pausesOnThisThread;
using TestFrames::id;
using TestFrames::sentTo;
using TestWait::eventually;
namespace Api = Orvex::Api;

// Shared base of the cases below. It adds nothing to QuadTest but a suite name of its own.
// QuadTest's TearDown puts the stored device number back to 0, and the cases that query without a
// create rely on that when they expect frames addressed to device 0.
class QuadLifecycle : public QuadTests::QuadTest {};


// True once a heartbeat frame for this device is among the recorded frames. Beats come from
// another thread, so callers poll this with eventually, and clear the recorded frames first when
// only a new beat may count.
bool beatsReach(int device) { return !sentTo(id(Api::heartbeatInactive, device)).empty(); }

// The range checks of create, and its failures, are the model's own
// (tests/driver/controller).

// --- create: success --------------------------------------------------------

struct AcceptedCase {
  std::int16_t device;
  std::int16_t frequency;
  signed char motor;
  // Expected payload: the motor in byte 0, then the frequency with its low byte first. 20000 is 78
  // * 256 + 32, hence 32, 78; motor -1 appears as 255.
  HalSim::Bytes configuration;
};

void PrintTo(const AcceptedCase& row, std::ostream* out) {
  *out << "device " << row.device << " frequency " << row.frequency;
}

// QuadTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CreateOpens : public QuadLifecycle, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(CreateOpens, ConfiguresAndStartsTheHeartbeat) {
  const AcceptedCase& row = GetParam();
  HalSim::setNextHandle(40);
  // Taken before create, so that the check below measures what create adds, whatever threads are
  // already running.
  const std::size_t threadsBefore = TestThreads::count();
  // Starts as true, so that the check for false after the call proves create cleared it.
  bool stop = true;
  CapturedStdout out;

  EXPECT_EQ(c_OrvexQuad_create(row.device, row.frequency, stop, row.motor), 40);
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(stop);
  EXPECT_EQ(deviceID, row.device);
  EXPECT_NE(task, nullptr);
  const auto opens = HalSim::opens();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].manufacturer, 12);
  EXPECT_EQ(opens[0].deviceId, row.device);
  EXPECT_EQ(opens[0].deviceType, 2);
  // Compares only frames sent by this thread. The heartbeat may already be sending from its own,
  // and its frames would otherwise upset the exact list.
  expectSentOnThisThread({id(Api::configureFrequency, row.device)}, {row.configuration});
  EXPECT_EQ(TestThreads::count(), threadsBefore + 1);
  EXPECT_TRUE(eventually([&] { return beatsReach(row.device); }));
}

INSTANTIATE_TEST_SUITE_P(Limits, CreateOpens,
                         ::testing::Values(AcceptedCase{1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                                           AcceptedCase{63, 20000, 2, {2, 32, 78, 0, 0, 0, 0, 0}},
                                           AcceptedCase{1, 20000, 3, {3, 32, 78, 0, 0, 0, 0, 0}},
                                           AcceptedCase{63, 0, -1, {255, 0, 0, 0, 0, 0, 0, 0}}));

// A negative handle is passed on, not taken for an error, and 0x7FFF0000 would come back as 0 if
// the handle were cut to 16 bits on the way.
TEST_F(QuadLifecycle, CreateReturnsWhateverHandleThePlatformGives) {
  bool stop = false;
  HalSim::setNextHandle(-5);
  EXPECT_EQ(c_OrvexQuad_create(5, 1000, stop, 0), -5);
  HalSim::setNextHandle(0x7FFF0000);
  EXPECT_EQ(c_OrvexQuad_create(6, 1000, stop, 0), 0x7FFF0000);
}

// --- several controllers, destroy --------------------------------------------

TEST_F(QuadLifecycle, SecondCreateAddsAHeartbeatAndTakesOverTheModule) {
  const std::size_t threadsBefore = TestThreads::count();
  bool stop = false;
  ASSERT_NE(c_OrvexQuad_create(5, 1000, stop, 0), 0);
  // Kept here because the second create replaces the module's pointer, and the two must be
  // compared afterwards.
  Orvex::HeartbeatThread* const first = task;
  ASSERT_NE(c_OrvexQuad_create(9, 1000, stop, 0), 0);
  EXPECT_NE(task, first);
  EXPECT_NE(task, nullptr);
  EXPECT_EQ(deviceID, 9);
  // Two more, not one: the second create leaves the first heartbeat running.
  EXPECT_EQ(TestThreads::count(), threadsBefore + 2);
  // Must hold before going on, since the lines below take element 0 of both lists, which does not
  // exist until each device has had a beat.
  ASSERT_TRUE(eventually([] { return beatsReach(5) && beatsReach(9); }));
  EXPECT_NE(sentTo(id(Api::heartbeatInactive, 5))[0].sender,
            sentTo(id(Api::heartbeatInactive, 9))[0].sender);
  // Ties the module's pointer to the second controller: the thread it describes is the one that
  // sends device 9's beats.
  EXPECT_EQ(sentTo(id(Api::heartbeatInactive, 9))[0].sender, task.load()->id);

  // Operations given the first controller's handle still go to the second.
  Sleeps::Instant instant;
  // Both creates sent a configuration frame on this thread; without this they would stand before
  // the query in the exact list below.
  HalSim::clearSentFrames();
  // No reply is queued, so the query prints its error line, which is caught here.
  CapturedStdout out;
  c_OrvexQuad_getID(1);
  expectSentOnThisThread({id(Api::deviceNumberQuery, 9)}, {{}});
}

TEST_F(QuadLifecycle, DestroyReleasesOnlyTheHandle) {
  bool stop = false;
  const std::int32_t handle = c_OrvexQuad_create(5, 1000, stop, 0);
  ASSERT_NE(handle, 0);
  Orvex::HeartbeatThread* const heartbeat = task;
  ASSERT_TRUE(eventually([] { return beatsReach(5); }));
  Orvex::Stop(stop);  // the heartbeat has its own copy of the flag

  CapturedStdout out;
  c_OrvexQuad_destroy(handle);
  // Exactly one release, of the handle that create returned.
  EXPECT_EQ(HalSim::releases(), std::vector<std::int32_t>{handle});
  EXPECT_EQ(HalSim::opens().size(), 1u);
  EXPECT_EQ(deviceID, 5);
  EXPECT_EQ(task, heartbeat);
  EXPECT_EQ(out.text(), "");

  // The heartbeat goes on, and so does the module's device number.
  HalSim::clearSentFrames();
  // The recorded frames were just cleared, so a beat found now was sent after the destroy.
  EXPECT_TRUE(eventually([] { return beatsReach(5); }));
  Sleeps::Instant instant;
  // The handle is already released, yet the request still goes out, because the query addresses
  // the stored device number.
  c_OrvexQuad_getID(handle);
  expectSentOnThisThread({id(Api::deviceNumberQuery, 5)}, {{}});
}

// --- configureMotor ---------------------------------------------------------

struct ConfigureCase {
  // Wider than the 16 bits that create takes, so a value such as 70000 can be passed here.
  std::int32_t frequency;
  signed char motor;
  HalSim::Bytes frame;
};

void PrintTo(const ConfigureCase& row, std::ostream* out) {
  *out << "frequency " << row.frequency << " motor " << int{row.motor};
}

// The frame's own table is tests/protocol's; here: the motor and the
// frequency's low 16 bits, to the stored device number.
class ConfigureMotor : public QuadLifecycle, public ::testing::WithParamInterface<ConfigureCase> {};

TEST_P(ConfigureMotor, SendsBitsZeroToFifteenOfTheFrequency) {
  // No controller is opened: setting the stored number is enough, and the handle 777 below plays
  // no part in the address.
  useDevice(12);
  c_OrvexQuad_configureMotor(777, GetParam().frequency, GetParam().motor);
  expectSentOnThisThread({id(Api::configureFrequency, 12)}, {GetParam().frame});
}

// 70000 is 65536 + 4464. The low 16 bits keep 4464, which is 17 * 256 + 112, so the bytes are 112,
// 17. 20000 fits whole as 0x4E20.
INSTANTIATE_TEST_SUITE_P(Frequencies, ConfigureMotor,
                         ::testing::Values(ConfigureCase{20000, 2, {2, 0x20, 0x4E}},
                                           ConfigureCase{70000, 0, {0, 112, 17}}));

// --- getID, getFrequency ----------------------------------------------------

struct QueryCase {
  std::int32_t (*query)(std::int32_t handle);
  std::uint32_t requestApi;
  std::uint32_t replyApi;
  // Without the line end, which the test appends.
  const char* missingLine;
};

void PrintTo(const QueryCase& row, std::ostream* out) { *out << "API " << row.requestApi; }

class ByteQuery : public QuadLifecycle, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ByteQuery, ReadsReplyByteZeroUnsigned) {
  const QueryCase& row = GetParam();
  useDevice(21);
  // 255 would come out as -1 if the byte were read as signed, and the sevens would show up in the
  // result if further bytes were read.
  TestFrames::reply(row.replyApi, 21, {255, 7, 7, 7, 7, 7, 7, 7});
  Sleeps::Instant instant;
  CapturedStdout out;

  EXPECT_EQ(row.query(-3), 255);
  EXPECT_EQ(out.text(), "");
  // Checked before the second query below, which adds a request and a pause of its own.
  expectSentOnThisThread({id(row.requestApi, 21)}, {{}});
  EXPECT_EQ(pausesOnThisThread(), std::vector<std::int64_t>{10000000});  // 0.01 s
  // The reply was read, not left for the next query.
  EXPECT_EQ(row.query(-3), 0);
}

// Before any create the module addresses device number 0.
TEST_P(ByteQuery, PrintsItsLineWithoutAReply) {
  const QueryCase& row = GetParam();
  Sleeps::Instant instant;
  CapturedStdout out;

  EXPECT_EQ(row.query(1), 0);
  EXPECT_EQ(out.text(), std::string(row.missingLine) + "\n");
  expectSentOnThisThread({id(row.requestApi, 0)}, {{}});
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ByteQuery,
    ::testing::Values(QueryCase{c_OrvexQuad_getID, Api::deviceNumberQuery, Api::deviceNumberReply,
                                "Device ID could not be obtained"},
                      QueryCase{c_OrvexQuad_getFrequency, Api::frequencyQuery, Api::frequencyReply,
                                "Motor frequency could not be obtained"}));

// --- the information texts -------------------------------------------------

// The stored device number, a 0.01 s pause and the four-channel hardware
// text, whatever handle is given; the texts themselves are the shared
// routines' (tests/driver/controller).
TEST_F(QuadLifecycle, InformationTextsUseTheStoredDeviceNumberAndShortPause) {
  constexpr int device = 17;
  const HalSim::Bytes zeros{};
  useDevice(device);
  TestFrames::reply(Api::firmwareReply, device, {2, 0, 1});
  // The hardware text stays the same despite this reply. The reply still matters: without one, an
  // error line would be printed and the empty output check would fail.
  TestFrames::reply(Api::hardwareReply, device, {7, 4});
  // Each serial reply gives one group, low byte first, in hexadecimal: 120, 86, 52, 18 are 78, 56,
  // 34, 12 and read 12345678. The third reply's single 1 is padded to 00000001.
  TestFrames::reply(Api::serialReply1, device, {120, 86, 52, 18});
  TestFrames::reply(Api::serialReply2, device, {239, 205, 171, 137});
  TestFrames::reply(Api::serialReply3, device, {1});
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(c_OrvexQuad_getFirmwareVersion(-5), "Firmware Version: [2.0.1]");
  EXPECT_EQ(c_OrvexQuad_getHardwareVersion(0), "No Hardware Found!");
  EXPECT_EQ(c_OrvexQuad_getSerialNumber(99), "12345678-89ABCDEF-00000001");
  EXPECT_EQ(out.text(), "");
  // Three requests for five replies: one serial query brings in all three parts.
  expectSentOnThisThread({id(Api::firmwareQuery, device), id(Api::hardwareQuery, device),
                          id(Api::serialQuery, device)},
                         {zeros, zeros, zeros});
  // One pause for each text; the serial number does not wait separately for its three parts.
  EXPECT_EQ(pausesOnThisThread(), (std::vector<std::int64_t>{10000000, 10000000, 10000000}));
}

TEST_F(QuadLifecycle, InformationTextsWithNoControllerAnswering) {
  const HalSim::Bytes zeros{};
  Sleeps::Instant instant;
  CapturedStdout out;
  EXPECT_EQ(c_OrvexQuad_getFirmwareVersion(1), "Firmware Version: [0.0.0]");
  EXPECT_EQ(c_OrvexQuad_getHardwareVersion(1), "No Hardware Found!");
  EXPECT_EQ(c_OrvexQuad_getSerialNumber(1), "00000000-00000000-00000000");
  // Two lines for three queries: a missing serial number prints nothing and shows only as zeros in
  // the text.
  EXPECT_EQ(out.text(),
            "Firmware version could not be obtained\nHardware version could not be obtained\n");
  // Before any create, device number 0.
  expectSentOnThisThread({id(Api::firmwareQuery, 0), id(Api::hardwareQuery, 0),
                          id(Api::serialQuery, 0)},
                         {zeros, zeros, zeros});
}

}  // namespace
