// The simulated platform's CAN calls with the 2027 platform library's C
// signatures: what the driver's interface does not show (lengths other than
// 8, periods, buses, what a receive that finds nothing leaves in the message).
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSim2027.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/Frames.h"

namespace {

class CanSim2027 : public TestFrames::SimTest {};

constexpr std::uint32_t kId = 0x020C0405;
constexpr std::uint8_t kGuard = 0xEE;

HAL_CANReceiveMessage guarded() {
  HAL_CANReceiveMessage message;
  std::memset(&message, kGuard, sizeof message);
  return message;
}

struct SendCase {
  std::uint8_t length;
  std::int32_t period;
  HalSim::Bytes kept;
};

void PrintTo(const SendCase& row, std::ostream* out) { *out << int{row.length} << " bytes"; }

class Send2027 : public CanSim2027, public ::testing::WithParamInterface<SendCase> {};

TEST_P(Send2027, KeepsAtMostEightBytesTheLengthAndThePeriod) {
  const SendCase& row = GetParam();
  HAL_CANMessage message{};
  message.dataSize = row.length;
  for (std::size_t i = 0; i < sizeof message.data; ++i) {
    message.data[i] = static_cast<std::uint8_t>(i + 1);
  }
  std::int32_t status = 99;
  HAL_CAN_SendMessage(0, kId, &message, row.period, &status);
  EXPECT_EQ(status, 0);
  const auto sent = HalSim::sentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, row.kept);
  EXPECT_EQ(sent[0].length, row.length);
  EXPECT_EQ(sent[0].periodMs, row.period);
}

INSTANTIATE_TEST_SUITE_P(Frames, Send2027,
                         ::testing::Values(SendCase{3, 20, {1, 2, 3, 0, 0, 0, 0, 0}},
                                           SendCase{64, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           SendCase{0, -1, {}}));

// The simulated controllers sit on bus 0, and the simulated robot controller
// has no other: a call on another bus fails and reaches nothing.
TEST_F(CanSim2027, EveryOtherBusIsOutOfRange) {
  HalSim::queueReply(kId, {0, 8, {6}});
  for (const std::int32_t bus : {1, 4, 5, -1}) {
    std::int32_t status = 0;
    EXPECT_EQ(HAL_InitializeCAN(bus, 12, 3, 2, &status), 0);
    EXPECT_EQ(status, HAL_PARAMETER_OUT_OF_RANGE);
    const HAL_CANMessage message{0, 8, {1}};
    status = 0;
    HAL_CAN_SendMessage(bus, kId, &message, 0, &status);
    EXPECT_EQ(status, HAL_PARAMETER_OUT_OF_RANGE);
    HAL_CANReceiveMessage received = guarded();
    status = 0;
    HAL_CAN_ReceiveMessage(bus, kId, &received, &status);
    EXPECT_EQ(status, HAL_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(received.message.dataSize, kGuard);
  }
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::sentFrames().empty());
  // The reply is still there for bus 0.
  HAL_CANReceiveMessage received = guarded();
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(0, kId, &received, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(received.message.data[0], 6);
}

TEST_F(CanSim2027, ReceiveFillsTheMessageWhateverItsStatus) {
  HalSim::queueReply(kId, {-1154, 3, {5, 6, 7, 8}});
  HAL_CANReceiveMessage received = guarded();
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(0, kId, &received, &status);
  EXPECT_EQ(status, -1154);
  EXPECT_EQ(received.message.flags, HAL_CAN_NO_FLAGS);
  EXPECT_EQ(received.message.dataSize, 3);
  EXPECT_EQ(received.message.data[2], 7);
  EXPECT_EQ(received.message.data[3], kGuard);
}

// As the platform's own simulation does: the length is left at 100, nothing
// else is written.
TEST_F(CanSim2027, NothingReceivedLeavesTheMessageButItsLength) {
  HAL_CANReceiveMessage received = guarded();
  std::int32_t status = 0;
  HAL_CAN_ReceiveMessage(0, kId, &received, &status);
  EXPECT_EQ(status, HAL_ERR_CANSessionMux_MessageNotFound);
  std::int32_t openStatus = 0;
  const HAL_CANHandle handle = HAL_InitializeCAN(0, 12, 3, 2, &openStatus);
  HAL_CANReceiveMessage latest = guarded();
  HAL_ReadCANPacketLatest(handle, 29, &latest, &status);
  EXPECT_EQ(status, HAL_ERR_CANSessionMux_MessageNotFound);
  for (HAL_CANReceiveMessage* message : {&received, &latest}) {
    EXPECT_EQ(message->message.dataSize, 100);
    HAL_CANReceiveMessage expected = guarded();
    expected.message.dataSize = 100;
    EXPECT_EQ(std::memcmp(message, &expected, sizeof expected), 0);
  }
}

TEST_F(CanSim2027, LatestFrameComesWithItsLength) {
  HalSim::setLatestFrame(1, 29, {1, 2, 3, 4});
  HAL_CANReceiveMessage latest = guarded();
  std::int32_t status = 5;
  HAL_ReadCANPacketLatest(1, 29, &latest, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(latest.message.dataSize, 8);
  EXPECT_EQ(latest.message.data[3], 4);
  EXPECT_EQ(latest.message.data[8], kGuard);
}

TEST_F(CanSim2027, OutputsEnabledFollowsTheSimulatedState) {
  EXPECT_EQ(HAL_GetOutputsEnabled(), 0);
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  EXPECT_EQ(HAL_GetOutputsEnabled(), 1);
}

// As on WPILib's 2027 simulation, the outputs are enabled as a cached copy of
// the Driver Station state has it: a packet (NotifyNewData) attaches the
// Driver Station and carries the flags set, and only a refresh (a robot
// program's loop makes one each cycle) publishes the last packet; a Driver
// Station detached at the refresh publishes nothing enabled.
TEST_F(CanSim2027, OutputsEnabledIsTheStateTheLastRefreshPublished) {
  HALSIM_SetDriverStationEnabled(1);
  HAL_RefreshDSData();
  EXPECT_EQ(HAL_GetOutputsEnabled(), 0);  // no packet yet
  HALSIM_NotifyDriverStationNewData();
  EXPECT_EQ(HALSIM_GetDriverStationDsAttached(), 1);
  EXPECT_EQ(HAL_GetOutputsEnabled(), 0);  // not refreshed yet
  HAL_RefreshDSData();
  EXPECT_EQ(HAL_GetOutputsEnabled(), 1);

  HALSIM_SetDriverStationEnabled(0);
  HAL_RefreshDSData();
  EXPECT_EQ(HAL_GetOutputsEnabled(), 1);  // the last packet stands
  HALSIM_NotifyDriverStationNewData();
  HAL_RefreshDSData();
  EXPECT_EQ(HAL_GetOutputsEnabled(), 0);

  HALSIM_SetDriverStationEnabled(1);
  HALSIM_NotifyDriverStationNewData();
  HALSIM_SetDriverStationDsAttached(0);
  HAL_RefreshDSData();
  EXPECT_EQ(HAL_GetOutputsEnabled(), 0);
  EXPECT_EQ(HALSIM_GetDriverStationEnabled(), 1);  // the flag itself stays as set
}

}  // namespace

namespace {

// Two devices' receive callbacks, in registration order: the first answers
// kId only, the second any identifier while `answering` is set.
struct Answerers2027 {
  static inline std::vector<int> calls;
  static inline bool answering = false;
  static void answer(HAL_CANReceiveMessage* message, std::int32_t* status, std::uint8_t value) {
    message->message.data[0] = value;
    message->message.dataSize = 1;
    *status = 0;
  }
  static void first(const char*, void*, std::int32_t, std::uint32_t id,
                    HAL_CANReceiveMessage* message, std::int32_t* status) {
    calls.push_back(1);
    if (id == kId) answer(message, status, 0x11);
  }
  static void second(const char*, void*, std::int32_t, std::uint32_t,
                     HAL_CANReceiveMessage* message, std::int32_t* status) {
    calls.push_back(2);
    if (answering) answer(message, status, 0x22);
  }
};

TEST_F(CanSim2027, ReceiveRunsEveryCallbackInOrderAndLatestFallsBackToTheLastFrame) {
  const std::int32_t first = HALSIM_RegisterCanReceiveMessageCallback(Answerers2027::first, nullptr);
  const std::int32_t second =
      HALSIM_RegisterCanReceiveMessageCallback(Answerers2027::second, nullptr);
  EXPECT_GT(second, first);
  std::int32_t status = 0;
  const HAL_CANHandle handle = HAL_InitializeCAN(0, 12, 3, 2, &status);
  Answerers2027::answering = true;
  HAL_CANReceiveMessage latest = guarded();
  HAL_ReadCANPacketLatest(handle, 29, &latest, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(latest.message.data[0], 0x22);
  EXPECT_EQ(Answerers2027::calls, (std::vector<int>{1, 2}));
  // Nobody answers now: the frame read last comes back, with success.
  Answerers2027::answering = false;
  latest = guarded();
  HAL_ReadCANPacketLatest(handle, 29, &latest, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(latest.message.data[0], 0x22);
  EXPECT_EQ(latest.message.dataSize, 1);
  // The first callback's frame stands although the second runs after it.
  HAL_CANReceiveMessage received = guarded();
  HAL_CAN_ReceiveMessage(0, kId, &received, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(received.message.data[0], 0x11);
  HALSIM_CancelCanReceiveMessageCallback(first);
  HALSIM_CancelCanReceiveMessageCallback(second);
  received = guarded();
  HAL_CAN_ReceiveMessage(0, kId, &received, &status);
  EXPECT_EQ(status, HAL_ERR_CANSessionMux_MessageNotFound);
  EXPECT_EQ(received.message.dataSize, HALSIM_CAN_NO_ANSWER_SIZE);
}

}  // namespace
