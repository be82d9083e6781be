#include "orvexlib/bus/Engine.h"

#include <algorithm>
#include <cstdio>

#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Timing.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// The platform's own figure of the bus is read every this many heartbeats.
constexpr int kBeatsPerReport = 10;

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

void reportStretch(bool stretched, double wanted, double budget) {
  if (stretched) {
    std::fprintf(stderr,
                 "OrvexLib: the polled readings would take %.0f %% of the CAN bus, more than the "
                 "budget of %.0f %%: their polls are spaced out to fit\n",
                 wanted * 100.0, budget * 100.0);
  } else {
    std::fprintf(stderr, "OrvexLib: the polled readings fit the CAN bus budget again\n");
  }
  std::fflush(stderr);
}

}  // namespace

void Engine::add(int index, std::int32_t canHandle, Micros now) {
  if (devices_.empty()) {
    origin_ = now;
    nextBeat_ = now + kHeartbeatPeriod;
    for (std::size_t model = 0; model < cycles_.size(); ++model) {
      cycles_[model] = {now, onGrid(pauseOf(static_cast<Kind>(model)), 0, kTick)};
    }
  }
  Schedule device;
  device.index = index;
  device.kind = kindOf(index);
  device.number = numberOf(index);
  device.canHandle = canHandle;
  device.slot = &slotAt(index);
  device.nextLatest = onGrid(now, origin_, kLatestPeriod);
  devices_.push_back(device);
  planDirty_ = true;
}

void Engine::remove(int index) {
  std::erase_if(devices_, [index](const Schedule& device) { return device.index == index; });
  planDirty_ = true;
}

void Engine::beat(Micros now) {
  const bool due = now >= nextBeat_;
  const bool anyNew = std::any_of(devices_.begin(), devices_.end(),
                                  [](const Schedule& device) { return device.firstBeat; });
  if (!due && !anyNew) return;
  std::uint32_t api = 0;
  const bool send = heartbeatFor(port_, api);
  for (Schedule& device : devices_) {
    if (!due && !device.firstBeat) continue;
    device.firstBeat = false;
    if (!send) continue;
    const std::int32_t status = port_.send(Orvex::identifierOf(api, device.number), Orvex::Frame{});
    device.traffic.beatFailing = status != 0;
    if (status != 0) sendFailed(device.traffic, status);
  }
  if (!due) return;
  if (++beats_ % kBeatsPerReport == 0) {
    const BusReport report = port_.busReport();
    publishReport(report.utilization, report.status, now);
  }
  // The next deadline of the grid; after a stall the missed ones are skipped.
  nextBeat_ += kHeartbeatPeriod;
  if (nextBeat_ <= now) nextBeat_ = onGrid(now + 1, origin_, kHeartbeatPeriod);
}

// Each model's cycle: its pause and the most lateness its lanes show.
void Engine::keepCycles(Micros now) {
  for (std::size_t model = 0; model < cycles_.size(); ++model) {
    Micros lateness = 0;
    for (const Schedule& device : devices_) {
      if (static_cast<std::size_t>(device.kind) != model) continue;
      for (const LaneRun& run : device.lanes) lateness = std::max(lateness, run.lateness);
    }
    const Micros period = onGrid(pauseOf(static_cast<Kind>(model)) + lateness, 0, kTick);
    Cycle& cycle = cycles_[model];
    if (period == cycle.period) continue;
    const Micros point = onGrid(now, cycle.origin, cycle.period);
    cycle.origin = point > now ? point - cycle.period : point;
    cycle.period = period;
    planDirty_ = true;
  }
}

void Engine::replan(Micros now) {
  const double budget = Settings::busBudget();
  const LoadFigures figures = plan(devices_, cycles_, budget);
  if (figures.stretched != figures_.stretched) reportStretch(figures.stretched, figures.wanted, budget);
  figures_ = figures;
  publishFigures(figures_);
  planDirty_ = false;
  nextPlan_ = now + kHeartbeatPeriod;
}

Micros Engine::service(Schedule& device, Micros now) {
  Context context{port_, now, cycles_[static_cast<std::size_t>(device.kind)]};
  Micros next = kNoEvent;
  const auto lanes = lanesOf(device.kind);
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    next = std::min(next, serviceLane(device, lanes[lane], device.lanes[lane], context));
  }
  if (device.kind == Kind::Quad) next = std::min(next, serviceLatest(device, context));
  updateHealth(device, now);
  updated_ = updated_ || context.updated;
  return next;
}

Engine::Step Engine::step(Micros now) {
  updated_ = false;
  if (devices_.empty()) return {now + kHeartbeatPeriod, false};
  beat(now);
  for (Schedule& device : devices_) planDirty_ = takeReads(device, now) || planDirty_;
  keepCycles(now);
  if (planDirty_ || now >= nextPlan_) replan(now);
  Micros next = nextBeat_;
  for (Schedule& device : devices_) next = std::min(next, service(device, now));
  // Everything falls on the tick grid, so that devices a little out of step
  // share a wake-up; never earlier than now.
  return {onGrid(std::max(next, now), origin_, kTick), updated_};
}

}  // namespace OrvexLib
