#include "simulation/devices/Bus.h"

#include <algorithm>

#include "protocol/Catalogue.h"
#include "simulation/devices/ControllerValues.h"
#include "simulation/devices/Trace.h"

namespace OrvexSim::detail {
namespace {

// Replies nobody reads (a test scripted its own) are dropped beyond this.
constexpr std::size_t kMostPendingReplies = 8;

constexpr Micros kFramePeriod =
    std::chrono::duration_cast<std::chrono::microseconds>(kEncoderFramePeriod).count();

void touch(Bus& bus, int deviceNumber) {
  if (std::find(bus.touched.begin(), bus.touched.end(), deviceNumber) == bus.touched.end()) {
    bus.touched.push_back(deviceNumber);
  }
}

WireFrame frameOf(const Device& device, const Outgoing& outgoing, bool periodic) {
  return {Orvex::identifierOf(outgoing.api, device.number), outgoing.data, 8, device.number, periodic};
}

}  // namespace

Bus& bus() {
  static Bus* const instance = new Bus;
  return *instance;
}

// The controller times its replies from the request's send: on an idle wire
// the last has crossed exactly the pause after the request was sent (its
// turnaround is the pause less the frames' wire time, and less the time the
// request waited in the robot controller's queue), later only when the wire
// is busy as they are ready.
void Bus::toControllers(const WireFrame& frame, Micros at) {
  // Device type and manufacturer sit above bit 16: only frames of this family.
  if (frame.identifier >> 16 != Orvex::identifierBase(0) >> 16) return;
  const std::uint32_t api = Orvex::apiOf(frame.identifier);
  const int deviceNumber = static_cast<int>(Orvex::deviceNumberOf(frame.identifier));
  const auto found = devices.find(deviceNumber);
  if (found == devices.end()) return;
  Device& device = found->second;
  advance(device, at);
  receive(device, api, frame.data, at);
  touch(*this, deviceNumber);
  const std::vector<Outgoing> outgoing = answer(device, api, frame.data);
  if (outgoing.empty()) return;
  const ReplyTiming timing = nextReplyTiming(device);
  if (!timing.sent) return;
  Micros readyAt = frame.sentAt + replyPauseOf(device.model);
  for (const Outgoing& reply : outgoing) readyAt -= wire.frameTime(frameOf(device, reply, false));
  readyAt = std::max(readyAt, at) + timing.extraDelay.count();
  for (int copy = 0; copy < timing.copies; ++copy) {
    for (const Outgoing& reply : outgoing) wire.sendFromController(frameOf(device, reply, false), readyAt);
  }
}

void Bus::toRobot(const WireFrame& frame, Micros at) {
  traceFrame(frame.identifier, frame.data.data(), frame.data.size());
  if (frame.periodic) {
    periodic[frame.identifier] = {at, frame.data};
    return;
  }
  auto& queue = replies[frame.identifier];
  queue.push_back({at, frame.data});
  if (queue.size() > kMostPendingReplies) queue.pop_front();
}

// A periodic frame carries the encoder as it stood at its grid time.
void Bus::due(int deviceNumber, Micros at) {
  const auto found = devices.find(deviceNumber);
  if (found == devices.end()) return;
  Device& device = found->second;
  advance(device, at);
  touch(*this, deviceNumber);
  for (const Outgoing& frame : periodicFrames(device)) wire.sendFromController(frameOf(device, frame, true), at);
  wire.setTimer(deviceNumber, at + kFramePeriod);
}

Device* bringUp(Bus& bus, int deviceNumber, Micros now) {
  bus.wire.advanceTo(now, bus);
  const auto found = bus.devices.find(deviceNumber);
  if (found == bus.devices.end()) return nullptr;
  advance(found->second, now);
  touch(bus, deviceNumber);
  return &found->second;
}

void place(Bus& bus, Model model, int deviceNumber, Micros now) {
  bus.wire.advanceTo(now, bus);
  unplace(bus, deviceNumber);
  bus.devices[deviceNumber] = makeDevice(model, static_cast<std::uint8_t>(deviceNumber), now);
  if (sendsPeriodic(model)) bus.wire.setTimer(deviceNumber, now + kFramePeriod);
}

void unplace(Bus& bus, int deviceNumber) {
  const auto gone = [&](std::uint32_t identifier) {
    return deviceNumber == kEveryController ||
           static_cast<int>(Orvex::deviceNumberOf(identifier)) == deviceNumber;
  };
  for (const auto& [number, device] : bus.devices) {
    if (deviceNumber == kEveryController || number == deviceNumber) bus.wire.forget(number);
  }
  std::erase_if(bus.devices, [&](const auto& entry) { return gone(static_cast<std::uint32_t>(entry.first)); });
  std::erase_if(bus.periodic, [&](const auto& frame) { return gone(frame.first); });
  std::erase_if(bus.replies, [&](const auto& frame) { return gone(frame.first); });
}

bool deliver(std::uint32_t identifier, const Bytes& data, std::size_t length, Micros now) {
  Bus& b = bus();
  std::unique_lock lock(b.mutex);
  const PublishOnLeaving publish(b, lock);
  b.wire.advanceTo(now, b);
  const bool sent = b.wire.sendFromRobot(
      {identifier, data, static_cast<std::uint8_t>(std::min<std::size_t>(length, 8)), kRobotNode, false}, now);
  if (sent) traceFrame(identifier, data.data(), length);
  // Unmodelled, the frame has crossed already.
  b.wire.advanceTo(now, b);
  return sent;
}

bool answer(std::uint32_t identifier, Bytes& data, Micros& at, Micros now) {
  Bus& b = bus();
  std::unique_lock lock(b.mutex);
  const PublishOnLeaving publish(b, lock);
  b.wire.advanceTo(now, b);
  const auto found = b.replies.find(identifier);
  if (found != b.replies.end() && !found->second.empty()) {
    // Like the platform's receive, the newest frame that has come wins.
    auto& queue = found->second;
    data = queue.back().data;
    at = queue.back().at;
    queue.clear();
    return true;
  }
  const auto frame = b.periodic.find(identifier);
  if (frame == b.periodic.end()) return false;
  data = frame->second.data;
  at = frame->second.at;
  return true;
}

WireStatus wireStatus() {
  Bus& b = bus();
  std::unique_lock lock(b.mutex);
  const PublishOnLeaving publish(b, lock);
  const Micros now = platformNow();
  b.wire.advanceTo(now, b);
  return b.wire.status(now);
}

void answerCanStatus(float* utilisation, std::uint32_t* busOff, std::uint32_t* transmitFull,
                     std::uint32_t* receiveErrors, std::uint32_t* transmitErrors) {
  const WireStatus wire = wireStatus();
  *utilisation = static_cast<float>(wire.utilisation);
  *busOff = 0;
  *transmitFull = wire.transmitFull;
  *receiveErrors = 0;
  *transmitErrors = 0;
}

}  // namespace OrvexSim::detail
