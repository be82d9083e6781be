// The four-channel driver allocates nothing on the caller's thread, except
// the text that an information query returns. Only the test's own thread is
// counted, so heartbeat threads would not disturb the counts.
#include <cstddef>
#include <iostream>
#include <limits>
#include <streambuf>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "driver/link/Orvex.h"
#include "driver/controller/OrvexInfo.h"
#include "tests/driver/controller/Model.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "platform/Platform.h"
#include "tests/driver/quad/CountedAllocations.h"
#include "tests/driver/quad/QuadTest.h"

namespace {

using QuadTests::QuadTest;
namespace Encoder = OrvexQuadEncoderJNI;

constexpr std::int32_t kHandle = 4;
constexpr int kDevice = 21;

// Allocations by this thread during the second of two runs of `operation`:
// the first run lets the standard library set up what it keeps for good
// (stream caches); anything allocated per call shows in the second run too.
template <class Operation>
std::size_t allocationsOf(Operation operation) {
  operation();
  CountedAllocations::start();
  operation();
  return CountedAllocations::stop();
}

// A standard output that never allocates: error lines land in a fixed area.
class FixedOutput : public std::streambuf {
 public:
  FixedOutput() : previous_(std::cout.rdbuf(this)) { setp(area_, area_ + sizeof area_); }
  ~FixedOutput() override { std::cout.rdbuf(previous_); }
  std::string_view text() const { return {pbase(), static_cast<std::size_t>(pptr() - pbase())}; }

 private:
  char area_[2048];
  std::streambuf* previous_;
};

class AllocationTest : public QuadTest {
 protected:
  void SetUp() override {
    QuadTest::SetUp();
    useDevice(kDevice);
    // The sleep log of the test support grows on this thread; give it room
    // first so that its growth is not counted.
    for (int i = 0; i < 256; ++i) Orvex::delay(0, 0.01);
    Sleeps::clear();
  }

  // Replies for two runs of every query, then no more recording: the
  // simulated platform's own records would allocate on this thread.
  static void answerEveryQuery() {
    for (int run = 0; run < 2; ++run) {
      for (const std::uint32_t api :
           {Orvex::Api::currentReply, Orvex::Api::temperatureReply, Orvex::Api::speedReply,
            Orvex::Api::deviceNumberReply, Orvex::Api::frequencyReply,
            Orvex::Api::firmwareReply, Orvex::Api::hardwareReply, Orvex::Api::serialReply1,
            Orvex::Api::serialReply2, Orvex::Api::serialReply3}) {
        TestFrames::reply(api, kDevice, {1, 2, 3, 4, 5, 6, 7, 8});
      }
    }
  }

  Sleeps::Instant instant_;
};

TEST_F(AllocationTest, CommandsAllocateNothing) {
  HalSim::setRecording(false);
  double target = 0;
  EXPECT_EQ(allocationsOf([&] {
              for (const double speed : {0.5, -1.0, 1e10, std::numeric_limits<double>::quiet_NaN(),
                                         -std::numeric_limits<double>::infinity()}) {
                OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(kHandle, 1, speed);
              }
              OrvexQuadJNI::c_OrvexQuad_disableMotor(kHandle, 2);
              OrvexQuadJNI::c_OrvexQuad_configureMotor(kHandle, 20000, 3);
              OrvexQuadJNI::c_OrvexQuad_setCurrentLimit(kHandle, 0);
              OrvexQuadJNI::c_OrvexQuad_getLimitSwitch(kHandle, 0, true);
              OrvexQuadJNI::c_OrvexQuad_getFaults(kHandle, 0);
              OrvexQuadJNI::c_OrvexQuad_clearFaults(kHandle, 0);
              OrvexQuadJNI::c_OrvexQuad_enableSoftLimit(kHandle, 0);
              Encoder::c_OrvexQuadEncoder_resetEncoder(kHandle, 1);
              Encoder::c_OrvexQuadEncoder_setEncoder(kHandle, 2.5, target);
              Encoder::c_OrvexQuadEncoder_getRaw(kHandle, 0);
              Encoder::c_OrvexQuadEncoder_getSpeed(kHandle, 0);
              Encoder::c_OrvexQuadEncoder_getDirection(kHandle, 0);
              Encoder::c_OrvexQuadEncoder_setReverseDirection(kHandle, 0);
            }),
            0u);
}

TEST_F(AllocationTest, NumericQueriesAllocateNothing) {
  answerEveryQuery();
  HalSim::setRecording(false);
  FixedOutput out;
  EXPECT_EQ(allocationsOf([] {
              OrvexQuadJNI::c_OrvexQuad_getCurrent(kHandle, 2);
              OrvexQuadJNI::c_OrvexQuad_getControllerTemp(kHandle);
              OrvexQuadJNI::c_OrvexQuad_getRPM(kHandle, 2);
              OrvexQuadJNI::c_OrvexQuad_getID(kHandle);
              OrvexQuadJNI::c_OrvexQuad_getFrequency(kHandle);
            }),
            0u);
  EXPECT_EQ(out.text(), "");
}

// Nothing of the driver is set up on first use either: the process's first
// query counts, once the simulated platform has set up what it keeps.
TEST_F(AllocationTest, TheFirstQueryAllocatesNothing) {
  std::uint8_t frame[Platform::kFrameBytes] = {};
  Platform::sendFrame(Platform::kBus, 0, frame);
  Platform::receiveFrame(Platform::kBus, 0, frame);
  answerEveryQuery();
  HalSim::setRecording(false);
  FixedOutput out;
  CountedAllocations::start();
  OrvexQuadJNI::c_OrvexQuad_getCurrent(kHandle, 2);
  EXPECT_EQ(CountedAllocations::stop(), 0u);
  EXPECT_EQ(out.text(), "");
}

TEST_F(AllocationTest, NumericQueriesWithoutRepliesAllocateNothing) {
  HalSim::setRecording(false);
  FixedOutput out;
  EXPECT_EQ(allocationsOf([] {
              OrvexQuadJNI::c_OrvexQuad_getCurrent(kHandle, -1);
              OrvexQuadJNI::c_OrvexQuad_getControllerTemp(kHandle);
              OrvexQuadJNI::c_OrvexQuad_getRPM(kHandle, 2);
            }),
            0u);
  const std::string_view lines =
      "Motor current could not be obtained for motor: -1\n"
      "Controller temp could not be obtained\n"
      "RPM could not be obtained\n";
  EXPECT_EQ(out.text(), std::string(lines) + std::string(lines));
}

TEST_F(AllocationTest, EncoderDistanceAllocatesNothing) {
  for (std::int32_t api = 29; api <= 32; ++api) HalSim::setLatestFrame(kHandle, api, {1, 2});
  HalSim::setRecording(false);
  double distance = 0;
  EXPECT_EQ(allocationsOf([&] {
              for (signed char motor = -1; motor <= 4; ++motor) {
                Encoder::c_OrvexQuadEncoder_getEncoderDistance(kHandle, motor, 0.5, 0, distance);
              }
            }),
            0u);
  EXPECT_EQ(distance, 0.0);  // index 4 read nothing
}

// Each text is longer than a string holds without a block of its own, so its
// one allocation is the result itself.
TEST_F(AllocationTest, TextQueriesAllocateOnlyTheirResult) {
  answerEveryQuery();
  HalSim::setRecording(false);
  FixedOutput out;
  using Text = std::string (*)(std::int32_t);
  for (const Text query : {Text{OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion},
                           Text{OrvexQuadJNI::c_OrvexQuad_getHardwareVersion},
                           Text{OrvexQuadJNI::c_OrvexQuad_getSerialNumber}}) {
    EXPECT_LE(allocationsOf([&] { EXPECT_GT(query(kHandle).size(), 15u); }), 1u);
  }
  EXPECT_EQ(out.text(), "");
}

TEST_F(AllocationTest, TextQueriesWithoutRepliesAllocateOnlyTheirResult) {
  HalSim::setRecording(false);
  FixedOutput out;
  const TestModel::Owned small(kDevice, 0.1, Orvex::Model::Small);
  EXPECT_LE(allocationsOf([&] { OrvexInfo::getFirmwareVersion(small.model); }), 1u);
  EXPECT_LE(allocationsOf([&] { OrvexInfo::getHardwareVersion(small.model); }), 1u);
  EXPECT_LE(allocationsOf([] { OrvexQuadJNI::c_OrvexQuad_getHardwareVersion(kHandle); }), 1u);
  EXPECT_LE(allocationsOf([&] { OrvexInfo::getSerialNumber(small.model); }), 1u);
  EXPECT_NE(out.text(), "");
}

}  // namespace
