// When the simulated controllers' frames cross, on the platform's clock: a
// reply exactly its model's pause after its request (10 ms four-channel,
// 100 ms single-channel), stamped when it crossed, with the wire modelled or
// not; reply-timing faults; the physics hook moving an encoder; and the CAN
// status the wire reports. Each reply is read once the platform's clock has
// passed its time, so a loaded machine only makes the test wait longer; the
// CAN status is worked on paused time, where a loaded machine changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "platform/HalSimCallbacks.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "protocol/Wire.h"
#include "simulation/devices/OrvexSim.h"
#include "simulation/devices/Wire.h"
#include "tests/simulation/devices/Requests.h"
#include "tests/support/Rows.h"
#include "tests/support/devices/Devices.h"

namespace {

namespace Api = Orvex::Api;
constexpr std::uint64_t kTicksPerMs = 1000 / Platform::kStampMicros;

// The CAN time base's ticks before and after a request's send.
struct Sent {
  std::uint64_t before;
  std::uint64_t after;
};

Sent request(std::uint32_t api, int deviceNumber, const Orvex::Frame& frame = {}) {
  const std::uint64_t before = Platform::canTime();
  TestRequests::send(api, deviceNumber, frame);
  return {before, Platform::canTime()};
}

// Waits until the platform's clock has passed `ticks` of the CAN time base.
void waitUntil(std::uint64_t ticks) {
  while (Platform::canTime() <= ticks) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The reply `api` of `deviceNumber` once the clock has passed `ticks`: its
// stamp, or 0 when none came.
std::uint64_t replyStamp(std::uint32_t api, int deviceNumber, std::uint64_t ticks) {
  waitUntil(ticks);
  Orvex::Frame reply{};
  const Platform::Received received =
      Platform::receiveFrame(Platform::kBus, TestRequests::id(api, deviceNumber), reply.data());
  return Platform::isFrame(received.status) ? received.stamp : 0;
}

struct PauseRow : TestRows::NamedRow {
  bool (*add)(int);
  std::uint32_t query;
  std::uint64_t pauseMs;
  bool wireModelled;
};

class ReplyPause : public TestDevices::DeviceTest, public ::testing::WithParamInterface<PauseRow> {};

// Stamped when the reply crossed: exactly the pause after the request went
// out, never before it, however late it is read.
TEST_P(ReplyPause, ReplyCrossesExactlyTheModelsPauseAfterItsRequest) {
  const PauseRow& row = GetParam();
  OrvexSim::setWireModelled(row.wireModelled);
  ASSERT_TRUE(row.add(3));
  const Sent sent = request(row.query, 3, Orvex::motorFrame(0));
  const std::uint64_t pause = row.pauseMs * kTicksPerMs;
  const std::uint64_t stamp = replyStamp(row.query + 1, 3, sent.after + pause + 20 * kTicksPerMs);
  EXPECT_GE(stamp, sent.before + pause);
  EXPECT_LE(stamp, sent.after + pause);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ReplyPause,
    ::testing::Values(PauseRow{{"QuadOnTheWire"}, OrvexSim::addQuad, Api::temperatureQuery, 10, true},
                      PauseRow{{"QuadUnmodelled"}, OrvexSim::addQuad, Api::temperatureQuery, 10, false},
                      PauseRow{{"SmallOnTheWire"}, OrvexSim::addSmall, Api::encoderCountQuery, 100, true},
                      PauseRow{{"SmallUnmodelled"}, OrvexSim::addSmall, Api::encoderCountQuery, 100, false}),
    TestRows::RowName{});

using Faults = TestDevices::DeviceTest;

// Late by 5 ms, then dropped, then on time again: the timings cycle request
// by request.
TEST_F(Faults, ReplyTimingsCycleRequestByRequest) {
  ASSERT_TRUE(OrvexSim::addQuad(4));
  OrvexSim::setReplyTimings(4, {{true, std::chrono::milliseconds(5)}, {false}, {}});
  const std::uint64_t pause = 10 * kTicksPerMs;
  const std::uint64_t late = 5 * kTicksPerMs;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Sent first = request(Api::firmwareQuery, 4);
    const std::uint64_t lateStamp = replyStamp(Api::firmwareReply, 4, first.after + pause + late + kTicksPerMs);
    EXPECT_GE(lateStamp, first.before + pause + late);
    EXPECT_LE(lateStamp, first.after + pause + late);
    const Sent second = request(Api::firmwareQuery, 4);
    EXPECT_EQ(replyStamp(Api::firmwareReply, 4, second.after + pause + late + kTicksPerMs), 0U);
    const Sent third = request(Api::firmwareQuery, 4);
    const std::uint64_t onTime = replyStamp(Api::firmwareReply, 4, third.after + pause + kTicksPerMs);
    EXPECT_GE(onTime, third.before + pause);
    EXPECT_LE(onTime, third.after + pause);
  }
}

// Sent twice: the trace holds the reply twice, after its one request.
TEST_F(Faults, ARepeatedReplyCrossesTwice) {
  const std::string path = ::testing::TempDir() + "repeated-reply.log";
  ASSERT_TRUE(OrvexSim::startTrace(path));
  ASSERT_TRUE(OrvexSim::addQuad(6));
  OrvexSim::setReplyTimings(6, {{true, {}, 2}});
  const Sent sent = request(Api::hardwareQuery, 6);
  EXPECT_NE(replyStamp(Api::hardwareReply, 6, sent.after + 11 * kTicksPerMs), 0U);
  OrvexSim::stopTrace();
  std::ifstream trace(path);
  int requests = 0;
  int replies = 0;
  char id[16];
  for (std::string line; std::getline(trace, line);) {
    std::snprintf(id, sizeof id, "%08X#", static_cast<unsigned>(TestRequests::id(Api::hardwareQuery, 6)));
    if (line.find(id) != std::string::npos) ++requests;
    std::snprintf(id, sizeof id, "%08X#", static_cast<unsigned>(TestRequests::id(Api::hardwareReply, 6)));
    if (line.find(id) != std::string::npos) ++replies;
  }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(replies, 2);
}

using PhysicsHook = TestDevices::DeviceTest;

// The mechanism's state replaces the motor model's: speed, current and the
// encoder (rotations x 2048 ticks, from where it was zeroed) follow it, the
// periodic encoder frame too, until cleared.
TEST_F(PhysicsHook, TheMechanismsStateMovesTheEncoder) {
  ASSERT_TRUE(OrvexSim::addQuad(2));
  OrvexSim::setEncoderCount(2, 1, 100);
  OrvexSim::setMechanismState(2, 1, 600.0, 2.0);
  OrvexSim::setMechanismState(2, 1, -300.0, 4.5, 7.25);
  EXPECT_EQ(OrvexSim::encoderCount(2, 1), 100 + 2 * 2048 + 2048 / 2);
  EXPECT_EQ(OrvexSim::motorRpm(2, 1), -300.0);
  EXPECT_EQ(OrvexSim::motorCurrent(2, 1), 7.25);
  EXPECT_EQ(OrvexSim::encoderCount(2, 0), 0);  // the other channels keep the model's

  const std::int32_t handle = Platform::openDevice(Platform::kBus, Orvex::kManufacturer, 2, Orvex::kDeviceType);
  waitUntil(Platform::canTime() + 25 * kTicksPerMs);  // a periodic frame since
  Orvex::Frame encoder{};
  ASSERT_TRUE(Platform::latestFrame(handle, static_cast<std::int32_t>(Api::encoderPeriodic0 + 1), encoder.data()).found);
  EXPECT_EQ(Orvex::encoderCount(encoder), 100 + 2 * 2048 + 2048 / 2);
  Platform::releaseDevice(handle);

  OrvexSim::setMechanismState(2, 1, 0.0, 4.5);
  OrvexSim::clearMechanismState(2, 1);
  // The model goes on from there, at rest without a command.
  EXPECT_EQ(OrvexSim::encoderCount(2, 1), 100 + 2 * 2048 + 2048 / 2);
}

// The applied volts are the applied output times the battery's voltage.
TEST_F(PhysicsHook, AppliedVoltsFollowTheBattery) {
  ASSERT_TRUE(OrvexSim::addSmall(8));
  TestRequests::send(Api::heartbeatActive, 8);
  TestRequests::send(Api::setMotorSpeed, 8, Orvex::speedFrame(0, -0.5));
  EXPECT_EQ(OrvexSim::appliedOutput(8, 0), -0.5);
  HALSIM_SetRoboRioVInVoltage(11.5);
  EXPECT_EQ(OrvexSim::appliedVolts(8, 0), -0.5 * 11.5);
  HALSIM_SetRoboRioVInVoltage(12.0);
}

using CanStatus = TestDevices::DeviceTest;

// The platform's CAN status is the wire's: the utilisation of the last
// second (a fraction), and every send refused for a full queue counted and
// answered with the platform's status for it. On paused time every send is
// at one instant, before any frame can start: the robot controller's queue
// takes its depth and refuses the rest, and after a step the figures are
// exact. A reset of the platform in between keeps the devices' status
// callback, which they register once per process.
TEST_F(CanStatus, ReportsWhatTheWireDid) {
  constexpr int kSends = 200;
  constexpr int kQueued = static_cast<int>(Orvex::kRobotTransmitQueue);
  OrvexSim::setWireModelled(true);
  ASSERT_TRUE(OrvexSim::addSmall(9));
  HalSim::reset();
  HALSIM_PauseTiming();
  const Orvex::Frame frame{};
  int refused = 0;
  for (int i = 0; i < kSends; ++i) {
    const std::int32_t sent =
        Platform::sendFrame(Platform::kBus, TestRequests::id(Api::disableMotor, 9), frame.data());
    if (sent == Platform::kTransmitQueueFull) {
      ++refused;
    } else {
      EXPECT_EQ(sent, 0) << "send " << i;
    }
  }
  EXPECT_EQ(refused, kSends - kQueued);
  HALSIM_StepTiming(50'000);  // every frame queued has crossed
  // The platform's call itself, its outputs set beforehand: the devices
  // write every figure, zeros too (Platform::canStatus starts from zeros).
  float utilisation = -1;
  std::uint32_t busOff = 1, transmitFull = 0, receiveErrors = 1, transmitErrors = 1;
  std::int32_t status = 0;
#if ORVEX_PLATFORM == 2026
  HAL_CAN_GetCANStatus(&utilisation, &busOff, &transmitFull, &receiveErrors, &transmitErrors, &status);
#else
  HAL_CAN_GetCANStatus(HAL_CAN_BUS_S0, &utilisation, &busOff, &transmitFull, &receiveErrors, &transmitErrors,
                       &status);
#endif
  EXPECT_EQ(status, 0);
  EXPECT_EQ(transmitFull, static_cast<std::uint32_t>(kSends - kQueued));
  // Only the queued frames crossed: the controller answers no disable.
  const OrvexSim::detail::Micros busy = kQueued * Orvex::kLongestFrameMicros;
  EXPECT_EQ(utilisation, static_cast<float>(static_cast<double>(busy) / 1e6));
  EXPECT_EQ(busOff, 0U);
  EXPECT_EQ(receiveErrors, 0U);
  EXPECT_EQ(transmitErrors, 0U);
}

}  // namespace
