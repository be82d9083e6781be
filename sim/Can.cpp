// The platform's CAN services, simulated: frames sent are recorded, receives
// answer from the queued replies, latest periodic frames from what was set.
#include <algorithm>
#include <cstring>

#include "sim/State.h"

using HalSim::detail::state;
using HalSim::detail::throwIfRequested;

#define HAL_EXPORT extern "C" __attribute__((visibility("default")))

HAL_EXPORT std::int32_t HAL_InitializeCAN(std::int32_t manufacturer, std::int32_t deviceId,
                                          std::int32_t deviceType, std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::InitializeCAN);
  const std::int32_t handle = s.nextHandle;
  s.nextHandle = handle == -1 ? 1 : handle + 1;  // never hand out 0
  if (s.recording) s.opens.push_back({manufacturer, deviceId, deviceType, handle});
  *status = 0;
  return handle;
}

HAL_EXPORT void HAL_CleanCAN(std::int32_t handle) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::CleanCAN);
  if (s.recording) s.releases.push_back(handle);
}

HAL_EXPORT void HAL_CAN_SendMessage(std::uint32_t messageID, const std::uint8_t* data,
                                    std::uint8_t dataSize, std::int32_t periodMs,
                                    std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::SendMessage);
  *status = 0;
  if (!s.recording) return;
  HalSim::SentFrame frame{messageID, {}, dataSize, periodMs, HalSim::Clock::now(),
                          std::this_thread::get_id()};
  std::memcpy(frame.data.data(), data, std::min<std::size_t>(dataSize, frame.data.size()));
  s.sent.push_back(frame);
}

HAL_EXPORT void HAL_CAN_ReceiveMessage(std::uint32_t* messageID, std::uint32_t messageIDMask,
                                       std::uint8_t* data, std::uint8_t* dataSize,
                                       std::uint32_t* timeStamp, std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::ReceiveMessage);
  const std::uint32_t wanted = *messageID & messageIDMask;
  const auto queue = s.replies.find(wanted);
  if (queue == s.replies.end() || queue->second.empty()) {
    *status = HalSim::kNoSuchFrame;
    return;
  }
  const HalSim::Reply reply = queue->second.front();
  queue->second.pop_front();
  // The caller's area is 8 bytes, whatever length the reply reports.
  std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.length, 8));
  *dataSize = reply.length;
  *timeStamp = 0;
  *status = reply.status;
}

HAL_EXPORT void HAL_ReadCANPacketLatest(std::int32_t handle, std::int32_t apiId,
                                        std::uint8_t* data, std::int32_t* length,
                                        std::uint64_t* receivedTimestamp, std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::ReadCANPacketLatest);
  if (s.recording) s.latestReads.push_back({handle, apiId});
  const auto found = s.latest.find({handle, apiId});
  if (found == s.latest.end()) {
    *status = HalSim::kNoSuchFrame;
    return;
  }
  std::memcpy(data, found->second.data(), found->second.size());
  *length = static_cast<std::int32_t>(found->second.size());
  *receivedTimestamp = 0;
  *status = 0;
}
