#include "orvexlib/bus/Engine.h"

#include <algorithm>

#include "orvexlib/bus/Work.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// The heartbeat the robot's state calls for, by the rule of two looks: "not
// active" when the first look says disabled; "active" only when a second
// look agrees, so that a robot being disabled right now gets no more
// "active" beat; nothing when the two disagree. False for nothing.
bool heartbeatFor(Port& port, std::uint32_t& api) {
  if (!port.enabled()) {
    api = Orvex::Api::heartbeatInactive;
    return true;
  }
  api = Orvex::Api::heartbeatActive;
  return port.enabled();
}

bool isController(const Schedule& device) { return device.kind != Kind::Board; }

}  // namespace

void Engine::add(int index, std::int32_t canHandle, Micros now) {
  Schedule device;
  device.index = index;
  device.kind = kindOf(index);
  device.number = numberOf(index);
  device.canHandle = canHandle;
  device.slot = &slotAt(index);
  device.lastRead.fill(kNever);
  device.lastAsked.fill(kNever);
  device.nextRound = now;
  device.nextLatest = now;
  if (devices_.empty()) nextBeat_ = now + kHeartbeatPeriod;
  devices_.push_back(device);
}

void Engine::remove(int index) {
  std::erase_if(devices_, [index](const Schedule& device) { return device.index == index; });
}

void Engine::beat(Micros now) {
  const bool due = now >= nextBeat_;
  const bool anyNew = std::any_of(devices_.begin(), devices_.end(), [](const Schedule& device) {
    return isController(device) && device.firstBeat;
  });
  if (!due && !anyNew) return;
  std::uint32_t api = 0;
  const bool send = heartbeatFor(port_, api);
  for (Schedule& device : devices_) {
    if (!isController(device) || !(due || device.firstBeat)) continue;
    device.firstBeat = false;
    if (send) port_.send(Orvex::identifierOf(api, device.number), Orvex::Frame{});
  }
  if (!due) return;
  // The next deadline of the grid; after a stall the missed ones are skipped.
  nextBeat_ += kHeartbeatPeriod;
  if (nextBeat_ <= now) nextBeat_ += (now - nextBeat_) / kHeartbeatPeriod * kHeartbeatPeriod + kHeartbeatPeriod;
}

Micros Engine::service(Schedule& device, Micros now) {
  Context context{port_, now};
  Micros next = kNoEvent;
  // A round that ends may let the next begin at once: twice at most.
  for (int pass = 0; pass < 2; ++pass) {
    if (!device.roundOpen && now >= device.nextRound) openRound(device, context);
    next = kNoEvent;
    if (device.kind == Kind::Board) {
      next = serviceBoard(device, context);
    } else {
      const auto lanes = lanesOf(device.kind);
      for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        next = std::min(next, serviceLane(device, lanes[lane], device.lanes[lane], context));
      }
    }
    if (!device.roundOpen || !roundDone(device)) break;
    closeRound(device, context);
  }
  if (device.kind == Kind::Quad) next = std::min(next, serviceLatest(device, context));
  if (!device.roundOpen) next = std::min(next, device.nextRound);
  updated_ = updated_ || context.updated;
  return next;
}

Engine::Step Engine::step(Micros now) {
  updated_ = false;
  beat(now);
  events_.clear();
  events_.push_back(nextBeat_);
  for (Schedule& device : devices_) events_.push_back(service(device, now));
  // The next step takes all that falls due shortly after the earliest: one
  // wake-up for devices a little out of step, none of them served early.
  const Micros earliest = *std::min_element(events_.begin(), events_.end());
  Micros next = earliest;
  for (const Micros event : events_) {
    if (event <= earliest + kGathering) next = std::max(next, event);
  }
  return {next, updated_};
}

}  // namespace OrvexLib
