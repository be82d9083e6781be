// The platform's CAN services, simulated: frames sent are recorded and passed
// to the simulated controllers; receives answer from the queued replies first,
// then from what the controllers sent; latest periodic frames likewise from
// what was set, then from the controllers.
#include <algorithm>
#include <cstring>

#include "sim/Export.h"
#include "sim/State.h"
#include "sim/devices/Bus.h"
#include "sim/devices/Trace.h"

using HalSim::detail::state;
using HalSim::detail::throwIfRequested;
namespace Devices = HalSim::Devices::detail;

HAL_EXPORT std::int32_t HAL_InitializeCAN(std::int32_t manufacturer, std::int32_t deviceId,
                                          std::int32_t deviceType, std::int32_t* status) {
  std::int32_t handle = 0;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, HalSim::Call::InitializeCAN);
    handle = s.nextHandle;
    // Counts up, wrapping past the top of the range, and never hands out 0.
    s.nextHandle =
        handle == -1 ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(handle) + 1);
    if (s.recording) s.opens.push_back({manufacturer, deviceId, deviceType, handle});
  }
  Devices::opened(handle, manufacturer, deviceId, deviceType);
  *status = 0;
  return handle;
}

HAL_EXPORT void HAL_CleanCAN(std::int32_t handle) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, HalSim::Call::CleanCAN);
    if (s.recording) s.releases.push_back(handle);
  }
  Devices::closed(handle);
}

HAL_EXPORT void HAL_CAN_SendMessage(std::uint32_t messageID, const std::uint8_t* data,
                                    std::uint8_t dataSize, std::int32_t periodMs,
                                    std::int32_t* status) {
  // With nothing recording, tracing, placed or waiting to fail, a frame has
  // nowhere to go: skip the locks and the clock (what benchmarks measure).
  if (state().idle.load(std::memory_order_acquire) && !Devices::tracing() &&
      !Devices::anyDevices()) {
    *status = 0;
    return;
  }
  const auto now = HalSim::Clock::now();
  HalSim::Bytes bytes{};
  std::memcpy(bytes.data(), data, std::min<std::size_t>(dataSize, bytes.size()));
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, HalSim::Call::SendMessage);
    if (s.recording) {
      s.sent.push_back({messageID, bytes, dataSize, periodMs, now, std::this_thread::get_id()});
    }
  }
  *status = 0;
  Devices::traceFrame(messageID, bytes.data(), dataSize, now);
  Devices::deliver(messageID, bytes, now);
}

HAL_EXPORT void HAL_CAN_ReceiveMessage(std::uint32_t* messageID, std::uint32_t messageIDMask,
                                       std::uint8_t* data, std::uint8_t* dataSize,
                                       std::uint32_t* timeStamp, std::int32_t* status) {
  const std::uint32_t wanted = *messageID & messageIDMask;
  HalSim::Reply reply;
  bool scripted = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, HalSim::Call::ReceiveMessage);
    const auto queue = s.replies.find(wanted);
    if (queue != s.replies.end() && !queue->second.empty()) {
      reply = queue->second.front();
      queue->second.pop_front();
      scripted = true;
    }
  }
  const auto now = HalSim::Clock::now();
  if (scripted) {
    Devices::traceFrame(wanted, reply.data.data(), reply.length, now);
  } else if (!Devices::takeReply(wanted, reply.data, now)) {
    *status = HalSim::kNoSuchFrame;
    return;
  }
  // The caller's area is 8 bytes, whatever length the reply reports.
  std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.length, 8));
  *dataSize = reply.length;
  *timeStamp = 0;
  *status = reply.status;
}

HAL_EXPORT void HAL_ReadCANPacketLatest(std::int32_t handle, std::int32_t apiId,
                                        std::uint8_t* data, std::int32_t* length,
                                        std::uint64_t* receivedTimestamp, std::int32_t* status) {
  HalSim::Bytes frame{};
  bool found = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, HalSim::Call::ReadCANPacketLatest);
    if (s.recording) s.latestReads.push_back({handle, apiId});
    const auto set = s.latest.find({handle, apiId});
    if (set != s.latest.end()) {
      frame = set->second;
      found = true;
    }
  }
  if (!found && !Devices::latestPeriodic(handle, apiId, frame, HalSim::Clock::now())) {
    *status = HalSim::kNoSuchFrame;
    return;
  }
  std::memcpy(data, frame.data(), frame.size());
  *length = static_cast<std::int32_t>(frame.size());
  *receivedTimestamp = 0;
  *status = 0;
}
