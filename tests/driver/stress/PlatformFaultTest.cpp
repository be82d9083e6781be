// Faults of the platform's CAN services: every class of receive status, every
// reported length, and exceptions from the platform calls that the driver
// guards. Each gives its fixed result and error line, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "driver/link/Orvex.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "tests/support/Rows.h"
#include "tests/support/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace {

using namespace Orvex::Api;

constexpr int kDevice = 9;
constexpr std::int32_t kNoSuchFrame = Platform::kNoSuchFrame;
constexpr std::int32_t kTimedOut = Platform::kReceiveTimedOut;
constexpr std::uint8_t kUntouched = 0xEE;

// --- Orvex::receiveMessage: status class x reported length -------------------

struct StatusClass {
  const char* name;
  std::int32_t status;
  bool isReply;  // whether the link counts the frame as a reply
};

class ReceiveStatusTest : public TestFrames::SimTest,
                          public ::testing::WithParamInterface<StatusClass> {};

TEST_P(ReceiveStatusTest, EveryLengthCopiesAtMostEightBytesOrNothing) {
  const StatusClass& row = GetParam();
  const HalSim::Bytes data{1, 2, 3, 4, 5, 6, 7, 8};
  for (int length = 0; length <= 255; ++length) {
    SCOPED_TRACE("reported length " + std::to_string(length));
    HalSim::queueReply(TestFrames::id(currentReply, kDevice),
                       {row.status, static_cast<std::uint8_t>(length), data});
    HalSim::Bytes buffer;
    buffer.fill(kUntouched);
    const int received =
        Orvex::receiveMessage(Orvex::identifierBase(currentReply), buffer.data(), kDevice);
    HalSim::Bytes expected;
    expected.fill(kUntouched);
    const int copied = row.isReply ? std::min(length, 8) : 0;
    std::copy_n(data.begin(), copied, expected.begin());
    // One failing length is enough to show the fault.
    ASSERT_EQ(received, row.isReply ? 1 : 0);
    ASSERT_EQ(buffer, expected);
  }
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The two "no frame" codes mean no reply; zero and positive statuses, up to
// the largest and the positive twins of those codes, deliver the frame the
// platform wrote.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ReceiveStatusTest,
    ::testing::Values(StatusClass{"Zero", 0, true}, StatusClass{"One", 1, true},
                      StatusClass{"Int32Max", kMax, true},
                      StatusClass{"PositiveNoSuchFrame", -kNoSuchFrame, true},
                      StatusClass{"PositiveTimedOut", -kTimedOut, true},
                      StatusClass{"NoSuchFrame", kNoSuchFrame, false},
                      StatusClass{"TimedOut", kTimedOut, false}),
    TestRows::RowName());

// --- Every query of both models when the reply is missing or the receive throws

enum class Fault { NoSuchFrame, TimedOut, ReceiveThrows };

struct QueryRow {
  const char* name;
  std::uint32_t replyApi;
  std::function<std::string()> call;  // the query's result, as text
  const char* missingLine;            // what it prints, "" for nothing
  const char* zeroResult;             // what it returns computed from zeros
};

template <typename T>
std::string text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

const QueryRow kQueries[] = {
    {"QuadID", deviceNumberReply, [] { return text(OrvexQuadJNI::c_OrvexQuad_getID(1)); },
     "Device ID could not be obtained\n", "0"},
    {"QuadFrequency", frequencyReply,
     [] { return text(OrvexQuadJNI::c_OrvexQuad_getFrequency(1)); },
     "Motor frequency could not be obtained\n", "0"},
    {"QuadCurrent", currentReply, [] { return text(OrvexQuadJNI::c_OrvexQuad_getCurrent(1, -128)); },
     "Motor current could not be obtained for motor: -128\n", "0"},
    {"QuadTemperature", temperatureReply,
     [] { return text(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(1)); },
     "Controller temp could not be obtained\n", "0"},
    {"QuadRPM", speedReply, [] { return text(OrvexQuadJNI::c_OrvexQuad_getRPM(1, 3)); },
     "RPM could not be obtained\n", "0"},
    {"QuadFirmware", firmwareReply, [] { return OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(1); },
     "Firmware version could not be obtained\n", "Firmware Version: [0.0.0]"},
    {"QuadHardware", hardwareReply, [] { return OrvexQuadJNI::c_OrvexQuad_getHardwareVersion(1); },
     "Hardware version could not be obtained\n", "No Hardware Found!"},
    {"QuadSerial", serialReply1, [] { return OrvexQuadJNI::c_OrvexQuad_getSerialNumber(1); }, "",
     "00000000-00000000-00000000"},
    {"SmallID", deviceNumberReply, [] { return text(OrvexSmallJNI::c_OrvexSmall_getID(1)); },
     "Device ID could not be obtained\n", "0"},
    {"SmallFrequency", frequencyReply,
     [] { return text(OrvexSmallJNI::c_OrvexSmall_getFrequency(1)); },
     "Motor frequency could not be obtained\n", "0"},
    {"SmallCurrent", currentReply, [] { return text(OrvexSmallJNI::c_OrvexSmall_getCurrent(1)); },
     "Motor current could not be obtained\n", "0"},
    {"SmallFirmware", firmwareReply,
     [] { return OrvexSmallJNI::c_OrvexSmall_getFirmwareVersion(1); },
     "Firmware version could not be obtained\n", "Firmware Version: [0.0.0]"},
    {"SmallHardware", hardwareReply,
     [] { return OrvexSmallJNI::c_OrvexSmall_getHardwareVersion(1); },
     "Hardware version could not be obtained\n", "Hardware: Orvex Small, Version: 0"},
    {"SmallSerial", serialReply1, [] { return OrvexSmallJNI::c_OrvexSmall_getSerialNumber(1); },
     "", "00000000-00000000-00000000"},
    {"SmallEncoderDistance", encoderCountReply,
     [] {
       double distance = 7;
       const double result =
           OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(1, 0.5, 0, distance);
       return text(result) + "/" + text(distance);
     },
     "Encoder distance could not be obtained\n", "0/0"},
};

class QueryFaultTest : public TestFrames::SimTest,
                       public ::testing::WithParamInterface<QueryRow> {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Set directly rather than by a create: the queries need no open controller.
    OrvexQuadJNI::deviceID = kDevice;
    OrvexSmallJNI::deviceID = kDevice;
  }
};

TEST_P(QueryFaultTest, MissingReplyOrThrowingReceiveGivesErrorLineAndZeroResult) {
  const QueryRow& row = GetParam();
  Sleeps::Instant instant;
  for (Fault fault : {Fault::NoSuchFrame, Fault::TimedOut, Fault::ReceiveThrows}) {
    SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)));
    const std::uint32_t reply = TestFrames::id(row.replyApi, kDevice);
    // The frame's bytes must not leak into the result.
    const HalSim::Bytes bytes{9, 9, 9, 9, 9, 9, 9, 9};
    if (fault == Fault::NoSuchFrame) HalSim::queueReply(reply, {kNoSuchFrame, 8, bytes});
    if (fault == Fault::TimedOut) HalSim::queueReply(reply, {kTimedOut, 8, bytes});
    if (fault == Fault::ReceiveThrows) {
      HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReceiveMessage);
      HalSim::queueReply(reply, {0, 8, bytes});  // there, but never read
    }
    CapturedStdout out;
    EXPECT_EQ(row.call(), row.zeroResult);
    EXPECT_EQ(out.text(), row.missingLine);
    HalSim::reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Queries, QueryFaultTest, ::testing::ValuesIn(kQueries),
                         TestRows::RowName());

// --- Creates whose opening fails -----------------------------------------------

struct CreateFaultRow {
  const char* name;
  HalSim::Call failingCall;
  bool isQuad;
};

class CreateFaultTest : public TestFrames::SimTest,
                        public ::testing::WithParamInterface<CreateFaultRow> {};

TEST_P(CreateFaultTest, ThrowingPlatformGivesInitFailureAndStartsNoHeartbeat) {
  const CreateFaultRow& row = GetParam();
  HalSim::throwOnNextCallOnThisThread(row.failingCall);
  CapturedStdout out;
  bool stop = true;
  const std::int32_t handle = row.isQuad ? OrvexQuadJNI::c_OrvexQuad_create(kDevice, 500, stop, 1)
                                         : OrvexSmallJNI::c_OrvexSmall_create(kDevice, 500, stop);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(out.text(), "Orvex could not be initialized\n");
  // The device number was stored before the opening failed.
  EXPECT_EQ((row.isQuad ? OrvexQuadJNI::deviceID : OrvexSmallJNI::deviceID).load(), kDevice);
  EXPECT_EQ((row.isQuad ? OrvexQuadJNI::task : OrvexSmallJNI::task).load(), nullptr);
  // A handle the platform did open stays open.
  EXPECT_EQ(HalSim::opens().size(), row.failingCall == HalSim::Call::InitializeCAN ? 0u : 1u);
  EXPECT_TRUE(HalSim::releases().empty());
  // Nothing goes out afterwards: no heartbeat thread was started.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(HalSim::sentFrames().empty());
}

// A send fault aimed at the caller's thread, armed while heartbeat threads
// send: none of them takes it (they have no handler, and the process would
// end), and the caller's text query throws every round.
TEST_F(CreateFaultTest, SendFaultOnTheCallersThreadIsNotTakenByHeartbeats) {
  const CapturedStdout out;
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  bool stop = false;
  for (std::int16_t device = 1; device <= 20; ++device) {
    ASSERT_NE(OrvexQuadJNI::c_OrvexQuad_create(device, 500, stop, 0), 0);
  }
  const Sleeps::Instant instant;
  for (int round = 0; round < 100; ++round) {
    HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
    // 20 heartbeats send about 200 frames a second: some pass meanwhile. (Not
    // nanosleep, which Sleeps::Instant makes instant.)
    const timespec nap{0, 2'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
    EXPECT_THROW(OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(1), std::runtime_error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Opening, CreateFaultTest,
    ::testing::Values(CreateFaultRow{"QuadInitializeCAN", HalSim::Call::InitializeCAN, true},
                      CreateFaultRow{"QuadConfigureSend", HalSim::Call::SendMessage, true},
                      CreateFaultRow{"SmallInitializeCAN", HalSim::Call::InitializeCAN, false},
                      CreateFaultRow{"SmallConfigureSend", HalSim::Call::SendMessage, false}),
    TestRows::RowName());

}  // namespace
