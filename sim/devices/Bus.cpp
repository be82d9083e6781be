#include "sim/devices/Bus.h"

#include <algorithm>
#include <thread>

#include "protocol/Catalogue.h"
#include "sim/devices/ControllerValues.h"
#include "sim/devices/Trace.h"

namespace OrvexSim::detail {
namespace {

// Replies nobody reads (a test scripted its own) are dropped beyond this.
constexpr std::size_t kMostPendingReplies = 8;
// A late periodic-frame thread catches up by at most this many frames.
constexpr int kMostFramesBehind = 5;

constexpr std::uint32_t kDeviceNumberMask = 0x3F;

void sendFrame(Bus& bus, const Device& device, const Outgoing& frame, Clock::time_point when) {
  const std::uint32_t identifier = Orvex::identifierOf(frame.api, device.number);
  traceFrame(identifier, frame.data.data(), frame.data.size());
  auto& queue = bus.replies[identifier];
  queue.push_back({when, frame.data});
  if (queue.size() > kMostPendingReplies) queue.pop_front();
}

void sendEncoderFrames(Bus& bus, Device& device, Clock::time_point now) {
  if (now - device.nextEncoderFrame > kMostFramesBehind * kEncoderFramePeriod) {
    device.nextEncoderFrame = now - kMostFramesBehind * kEncoderFramePeriod;
  }
  while (device.nextEncoderFrame <= now) {
    advance(device, device.nextEncoderFrame);
    for (const Outgoing& frame : encoderFrames(device)) {
      const std::uint32_t identifier = Orvex::identifierOf(frame.api, device.number);
      traceFrame(identifier, frame.data.data(), frame.data.size());
      bus.periodic[identifier] = {device.nextEncoderFrame, frame.data};
    }
    device.nextEncoderFrame += kEncoderFramePeriod;
  }
}

[[noreturn]] void tickForever() {
  Bus& b = bus();
  std::unique_lock lock(b.mutex);
  Clock::time_point next = Clock::now();
  for (;;) {
    const Clock::time_point now = Clock::now();
    advanceAll(b, now);
    publishAndUnlock(b, lock, kEveryController);
    lock.lock();
    // After a stall (a loaded machine, a debugger) carry on from now.
    next = std::max(next + kEncoderFramePeriod, now);
    // Waits on a condition variable rather than sleeping, which keeps this
    // thread out of anything that watches the process's sleeps.
    b.tick.wait_until(lock, next);
  }
}

}  // namespace

Bus& bus() {
  static Bus* const instance = new Bus;
  return *instance;
}

void advanceAll(Bus& bus, Clock::time_point now) {
  for (auto& [number, device] : bus.devices) {
    if (device.model == Model::Quad) sendEncoderFrames(bus, device, now);
    advance(device, now);
  }
}

void noteDevices(Bus& bus) {
  bus.occupied.store(!bus.devices.empty(), std::memory_order_release);
}

bool anyDevices() { return bus().occupied.load(std::memory_order_acquire); }

void startTicking() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread(tickForever).detach(); });
}

void deliver(std::uint32_t identifier, const Bytes& data, std::size_t length,
             Clock::time_point now) {
  traceFrame(identifier, data.data(), length);
  // Device type and manufacturer sit above bit 16: only frames of this family.
  if (identifier >> 16 != Orvex::identifierBase(0) >> 16) return;
  const std::uint32_t api = (identifier >> 6) & 0x3FF;
  const int deviceNumber = static_cast<int>(identifier & kDeviceNumberMask);
  Bus& b = bus();
  std::unique_lock lock(b.mutex);
  const PublishOnLeaving publish(b, lock, deviceNumber);
  advanceAll(b, now);
  const auto found = b.devices.find(deviceNumber);
  if (found == b.devices.end()) return;
  receive(found->second, api, data, now);
  for (const Outgoing& reply : answer(found->second, api, data)) {
    sendFrame(b, found->second, reply, now + kReplyDelay);
  }
}

bool answer(std::uint32_t identifier, Bytes& data, Clock::time_point& sent, Clock::time_point now) {
  Bus& b = bus();
  std::lock_guard lock(b.mutex);
  advanceAll(b, now);
  const auto found = b.replies.find(identifier);
  if (found != b.replies.end()) {
    auto& queue = found->second;
    // Like the platform's receive, the newest frame that has come wins.
    auto newest = queue.end();
    for (auto it = queue.begin(); it != queue.end() && it->visible <= now; ++it) newest = it;
    if (newest != queue.end()) {
      data = newest->data;
      sent = newest->visible;
      queue.erase(queue.begin(), newest + 1);
      return true;
    }
  }
  const auto frame = b.periodic.find(identifier);
  if (frame == b.periodic.end()) return false;
  data = frame->second.data;
  sent = frame->second.visible;
  return true;
}

void clearBus() {
  Bus& b = bus();
  std::lock_guard lock(b.mutex);
  b.devices.clear();
  noteDevices(b);
  b.replies.clear();
  b.periodic.clear();
}

}  // namespace OrvexSim::detail
