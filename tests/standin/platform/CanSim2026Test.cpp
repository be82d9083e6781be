// The simulated platform's CAN calls with the 2026 platform library's C
// signatures: what the driver's interface does not show (lengths other than
// 8, periods, the untouched outputs of a receive that finds nothing).
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSim2026.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/Frames.h"

namespace {

class CanSim2026 : public TestFrames::SimTest {};

constexpr std::uint32_t kId = 0x020C0405;

struct SendCase {
  std::vector<std::uint8_t> data;
  std::int32_t period;
  HalSim::Bytes kept;
};

void PrintTo(const SendCase& row, std::ostream* out) { *out << row.data.size() << " bytes"; }

class Send2026 : public CanSim2026, public ::testing::WithParamInterface<SendCase> {};

TEST_P(Send2026, KeepsAtMostEightBytesTheLengthAndThePeriod) {
  const SendCase& row = GetParam();
  std::int32_t status = 99;
  HAL_CAN_SendMessage(kId, row.data.data(), static_cast<std::uint8_t>(row.data.size()), row.period,
                      &status);
  EXPECT_EQ(status, 0);
  const auto sent = HalSim::sentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, row.kept);
  EXPECT_EQ(sent[0].length, row.data.size());
  EXPECT_EQ(sent[0].periodMs, row.period);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Send2026,
    ::testing::Values(SendCase{{9, 9, 9}, 20, {9, 9, 9, 0, 0, 0, 0, 0}},
                      SendCase{{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0, {4, 4, 4, 4, 4, 4, 4, 4}},
                      SendCase{{}, -1, {}}));

// One raw receive: every output starts as a guard value.
struct RawReceive {
  std::uint32_t id = kId;
  std::array<std::uint8_t, 8> area{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  std::uint8_t length = 42;
  std::uint32_t timeStamp = 77;
  std::int32_t status = 0;

  RawReceive() {
    HAL_CAN_ReceiveMessage(&id, 0x1FFFFFFF, area.data(), &length, &timeStamp, &status);
  }
};

TEST_F(CanSim2026, OpenAndEnabledStateReportSuccess) {
  std::int32_t status = 99;
  EXPECT_NE(HAL_InitializeCAN(12, 3, 2, &status), 0);
  EXPECT_EQ(status, 0);
  status = 99;
  EXPECT_EQ(HAL_GetSystemActive(&status), 0);
  EXPECT_EQ(status, 0);
}

// The 2026 enabled query answers the Driver Station's enabled flag at once,
// as WPILib's 2026 simulation does: no packet, no refresh.
TEST_F(CanSim2026, SystemActiveIsTheDriverStationsEnabledFlag) {
  std::int32_t status = 0;
  HALSIM_SetDriverStationEnabled(1);
  EXPECT_EQ(HAL_GetSystemActive(&status), 1);
  HALSIM_SetDriverStationEnabled(0);
  EXPECT_EQ(HAL_GetSystemActive(&status), 0);
}

// The platform hands over what the device answered, status and all; whether
// that is a frame is the caller's decision.
TEST_F(CanSim2026, ReceiveWritesTheReplyWhateverItsStatus) {
  HalSim::queueReply(kId, {-1154, 3, {5, 6, 7, 8}});
  const RawReceive got;
  EXPECT_EQ(got.status, -1154);
  EXPECT_EQ(got.length, 3);
  EXPECT_EQ(got.area, (std::array<std::uint8_t, 8>{5, 6, 7, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST_F(CanSim2026, NothingReceivedLeavesEveryOutputAlone) {
  RawReceive got;
  EXPECT_EQ(got.status, HAL_ERR_CANSessionMux_MessageNotFound);
  EXPECT_EQ(got.id, kId);
  EXPECT_EQ(got.length, 42);
  EXPECT_EQ(got.timeStamp, 77u);
  std::int32_t latestLength = 5;
  std::uint64_t latestTime = 6;
  std::int32_t status = 0;
  const HAL_CANHandle handle = HAL_InitializeCAN(12, 3, 2, &status);
  HAL_ReadCANPacketLatest(handle, 29, got.area.data(), &latestLength, &latestTime, &status);
  EXPECT_EQ(status, HAL_ERR_CANSessionMux_MessageNotFound);
  EXPECT_EQ(latestLength, 5);
  EXPECT_EQ(latestTime, 6u);
  for (const std::uint8_t byte : got.area) EXPECT_EQ(byte, 0xEE);
}

}  // namespace

namespace {

// Two devices' receive callbacks, registered in this order: the first answers
// identifier kId only, the second every identifier once `answering` is set.
struct Answerers {
  static inline std::vector<int> calls;
  static inline bool answering = false;
  static void answer(std::uint8_t* data, std::uint8_t* size, std::int32_t* status,
                     std::uint8_t value) {
    data[0] = value;
    *size = 1;
    *status = 0;
  }
  static void first(const char*, void*, std::uint32_t* id, std::uint32_t, std::uint8_t* data,
                    std::uint8_t* size, std::uint32_t*, std::int32_t* status) {
    calls.push_back(1);
    if (*id == kId) answer(data, size, status, 0x11);
  }
  static void second(const char*, void*, std::uint32_t*, std::uint32_t, std::uint8_t* data,
                     std::uint8_t* size, std::uint32_t*, std::int32_t* status) {
    calls.push_back(2);
    if (answering) answer(data, size, status, 0x22);
  }
};

TEST_F(CanSim2026, ReceiveRunsEveryCallbackInOrderAndLatestFallsBackToTheLastFrame) {
  const std::int32_t first = HALSIM_RegisterCanReceiveMessageCallback(Answerers::first, nullptr);
  const std::int32_t second = HALSIM_RegisterCanReceiveMessageCallback(Answerers::second, nullptr);
  EXPECT_GE(first, 1);
  EXPECT_GT(second, first);
  EXPECT_EQ(HALSIM_RegisterCanReceiveMessageCallback(nullptr, nullptr), -1);

  std::int32_t status = 0;
  const HAL_CANHandle handle = HAL_InitializeCAN(12, 3, 2, &status);
  // The full identifier the platform builds for (12, 3, 2) and API 29.
  const std::uint32_t latestId = (2u << 24) | (12u << 16) | (29u << 6) | 3u;
  std::array<std::uint8_t, 8> data{};
  std::int32_t length = 0;
  std::uint64_t time = 0;
  Answerers::answering = true;
  HAL_ReadCANPacketLatest(handle, 29, data.data(), &length, &time, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(data[0], 0x22);
  EXPECT_EQ(Answerers::calls, (std::vector<int>{1, 2}));
  // Nobody answers now: the frame read last comes back, with success.
  Answerers::answering = false;
  data = {};
  status = 0;
  HAL_ReadCANPacketLatest(handle, 29, data.data(), &length, &time, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(data[0], 0x22);
  EXPECT_EQ(length, 1);
  // A receive nobody answers reports no frame; the first callback's own frame
  // stands although the second runs after it.
  std::uint32_t id = latestId;
  std::uint8_t size = 0;
  std::uint32_t stamp = 0;
  status = 0;
  HAL_CAN_ReceiveMessage(&id, 0x1FFFFFFF, data.data(), &size, &stamp, &status);
  EXPECT_EQ(status, HAL_ERR_CANSessionMux_MessageNotFound);
  EXPECT_EQ(size, HALSIM_CAN_NO_ANSWER_SIZE);
  id = kId;
  status = 0;
  HAL_CAN_ReceiveMessage(&id, 0x1FFFFFFF, data.data(), &size, &stamp, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(data[0], 0x11);
  HALSIM_CancelCanReceiveMessageCallback(first);
  HALSIM_CancelCanReceiveMessageCallback(second);
}

void recordSend(const char*, void* param, std::uint32_t id, const std::uint8_t* data,
                std::uint8_t size, std::int32_t period, std::int32_t*) {
  auto* seen = static_cast<std::vector<std::uint32_t>*>(param);
  seen->push_back(data == nullptr ? 0 : id + size + static_cast<std::uint32_t>(period));
}

TEST_F(CanSim2026, EverySendReachesEverySendCallback) {
  std::vector<std::uint32_t> one;
  std::vector<std::uint32_t> two;
  const std::int32_t a = HALSIM_RegisterCanSendMessageCallback(recordSend, &one);
  const std::int32_t b = HALSIM_RegisterCanSendMessageCallback(recordSend, &two);
  const std::uint8_t bytes[2] = {1, 2};
  std::int32_t status = 0;
  HAL_CAN_SendMessage(kId, bytes, 2, 0, &status);
  HALSIM_CancelCanSendMessageCallback(a);
  HAL_CAN_SendMessage(kId, bytes, 2, 20, &status);
  HALSIM_CancelCanSendMessageCallback(b);
  EXPECT_EQ(one, (std::vector<std::uint32_t>{kId + 2}));
  EXPECT_EQ(two, (std::vector<std::uint32_t>{kId + 2, kId + 22}));
}

}  // namespace
