// The platform's CAN services, simulated: frames sent are recorded and passed
// to the simulated controllers; receives answer from the queued replies first,
// then from what the controllers sent; latest periodic frames likewise from
// what was set, then from the controllers.
#include "sim/Can.h"

#include <algorithm>
#include <cstring>

#include "sim/Export.h"
#include "sim/State.h"
#include "sim/devices/Bus.h"
#include "sim/devices/Trace.h"

namespace HalSim::detail {

namespace Devices = HalSim::Devices::detail;

std::int32_t openCan(std::int32_t manufacturer, std::int32_t deviceId, std::int32_t deviceType) {
  std::int32_t handle = 0;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::InitializeCAN);
    handle = s.nextHandle;
    // Counts up, wrapping past the top of the range, and never hands out 0.
    s.nextHandle =
        handle == -1 ? 1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(handle) + 1);
    if (s.recording) keep(s.opens, {manufacturer, deviceId, deviceType, handle});
  }
  Devices::opened(handle, manufacturer, deviceId, deviceType);
  return handle;
}

void releaseCan(std::int32_t handle) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::CleanCAN);
    if (s.recording) keep(s.releases, handle);
  }
  Devices::closed(handle);
}

void sendCan(std::uint32_t identifier, const std::uint8_t* data, std::uint8_t length,
             std::int32_t periodMs) {
  // With nothing recording, tracing, placed or waiting to fail, a frame has
  // nowhere to go: skip the locks and the clock (what benchmarks measure).
  if (state().idle.load(std::memory_order_acquire) && !Devices::tracing() &&
      !Devices::anyDevices()) {
    return;
  }
  const auto now = Clock::now();
  Bytes bytes{};
  // An empty frame may come without data (nullptr): nothing to copy then.
  if (data != nullptr) std::memcpy(bytes.data(), data, std::min<std::size_t>(length, bytes.size()));
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::SendMessage, identifier);
    if (s.recording) {
      keep(s.sent, {identifier, bytes, length, periodMs, now, std::this_thread::get_id()});
    }
  }
  Devices::traceFrame(identifier, bytes.data(), length, now);
  Devices::deliver(identifier, bytes, now);
}

bool receiveCan(std::uint32_t identifier, Reply& reply) {
  bool scripted = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::ReceiveMessage, identifier);
    const auto queue = s.replies.find(identifier);
    if (queue != s.replies.end() && !queue->second.empty()) {
      reply = queue->second.front();
      queue->second.pop_front();
      scripted = true;
    }
  }
  const auto now = Clock::now();
  if (scripted) {
    Devices::traceFrame(identifier, reply.data.data(), reply.length, now);
    return true;
  }
  reply = Reply{};
  return Devices::takeReply(identifier, reply.data, now);
}

bool latestCan(std::int32_t handle, std::int32_t apiId, Bytes& frame) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    throwIfRequested(s, Call::ReadCANPacketLatest);
    if (s.recording) keep(s.latestReads, {handle, apiId});
    const auto set = s.latest.find({handle, apiId});
    if (set != s.latest.end()) {
      frame = set->second;
      return true;
    }
  }
  return Devices::latestPeriodic(handle, apiId, frame, Clock::now());
}

}  // namespace HalSim::detail
