// The platform's CAN services, simulated: frames sent are recorded; receives
// and latest reads answer from what tests scripted first, and the caller
// then asks the callbacks (standin/platform/Hal2026.cpp, standin/platform/Hal2027.cpp).
#include "standin/platform/Can.h"

#include <algorithm>
#include <cstring>

#include "standin/platform/Clock.h"
#include "standin/control/Export.h"
#include "standin/platform/State.h"

namespace HalSim::detail {

std::int32_t openCan(std::int32_t manufacturer, std::int32_t deviceId, std::int32_t deviceType,
                     std::int32_t& status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::InitializeCAN);
  status = s.faults.openStatus;
  std::int32_t handle = 0;
  if (status >= 0) {
    handle = s.nextHandle;
    // Counts up, wrapping past the top of the range, and never hands out 0.
    s.nextHandle =
        handle == -1 ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(handle) + 1);
    s.handles[handle] = {manufacturer, deviceId, deviceType, handle};
  }
  if (s.recording) keep(s.opens, {manufacturer, deviceId, deviceType, handle});
  return handle;
}

void releaseCan(std::int32_t handle) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::CleanCAN);
    s.handles.erase(handle);
    if (s.recording) keep(s.releases, handle);
  }
}

std::int32_t sendCan(std::uint32_t identifier, const std::uint8_t* data, std::uint8_t length,
                     std::int32_t periodMs) {
  // With nothing recording or waiting to fail, skip the lock and the clock
  // (what benchmarks measure).
  if (state().idle.load(std::memory_order_acquire)) return 0;
  const auto now = Clock::now();
  Bytes bytes{};
  // An empty frame may come without data (nullptr): nothing to copy then.
  if (data != nullptr) std::memcpy(bytes.data(), data, std::min<std::size_t>(length, bytes.size()));
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::SendMessage, identifier);
  const std::int32_t status = sendStatusOf(s, identifier);
  if (s.recording) {
    keep(s.sent, {identifier, bytes, length, periodMs, now, std::this_thread::get_id(), status,
                  platformMicros()});
  }
  return status;
}

bool receiveCan(std::uint32_t identifier, ReceiveFault& fault, Reply& reply) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::ReceiveMessage, identifier);
  fault = receiveFaultOf(s, identifier);
  if (fault.status) return false;
  const auto queue = s.replies.find(fault.answered.value_or(identifier));
  if (queue == s.replies.end() || queue->second.empty()) return false;
  reply = queue->second.front();
  queue->second.pop_front();
  return true;
}

bool latestCan(std::int32_t handle, std::int32_t apiId, Bytes& frame) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::ReadCANPacketLatest);
  if (s.recording) keep(s.latestReads, {handle, apiId});
  const auto set = s.latest.find({handle, apiId});
  if (set == s.latest.end()) return false;
  frame = set->second;
  return true;
}

bool identifierOf(std::int32_t handle, std::int32_t apiId, std::uint32_t& identifier) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  const auto open = s.handles.find(handle);
  if (open == s.handles.end()) return false;
  const auto field = [](std::int32_t value, std::uint32_t mask, int shift) {
    return (static_cast<std::uint32_t>(value) & mask) << shift;
  };
  identifier = field(open->second.deviceType, 0x1F, 24) | field(open->second.manufacturer, 0xFF, 16) |
               field(apiId, 0x3FF, 6) | field(open->second.deviceId, 0x3F, 0);
  return true;
}

}  // namespace HalSim::detail
