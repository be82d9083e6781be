#include "orvexlib/bus/Engine.h"

#include <algorithm>
#include <cstdio>

#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Timing.h"
#include "protocol/Catalogue.h"
#include "protocol/Heartbeat.h"

namespace OrvexLib {
namespace {

// The platform's own figure of the bus is read every this many heartbeats.
constexpr int kBeatsPerReport = 10;

// A heartbeat the platform refuses is tried this many times, a tick apart.
constexpr int kBeatTries = 4;

// A heartbeat may go out this long after its deadline where the transmit
// queue is busy with exchanges that go out together (a tick, so that the
// beats share a wake-up with them): past it the beats go before anything
// else. Its period holds on average, each beat within this of its deadline
// and the queue's time for the beats ahead of it.
constexpr Micros kBeatLeeway = kTick;

// The heartbeat the robot's state calls for, by the rule of two looks
// (protocol/Heartbeat.h). False for none.
bool heartbeatFor(Port& port, std::uint32_t& api) {
  const auto beat = Orvex::heartbeatFor([&port] { return port.enabled(); });
  if (beat) api = *beat;
  return beat.has_value();
}

void reportStretch(bool stretched, const LoadFigures& figures, double budget) {
  if (stretched) {
    std::fprintf(stderr,
                 "OrvexLib: the polled readings would take %.0f %% of the CAN bus, and the "
                 "controllers' own periodic frames %.0f %%, more than the budget of %.0f %%: "
                 "their polls are spaced out to fit\n",
                 figures.wanted * 100.0, figures.periodic * 100.0, budget * 100.0);
  } else {
    std::fprintf(stderr, "OrvexLib: the polled readings fit the CAN bus budget again\n");
  }
  std::fflush(stderr);
}

}  // namespace

void Engine::add(int index, std::int32_t canHandle, Micros now) {
  if (devices_.empty()) {
    // The first device: everything starts from now, whatever the clock did
    // while there were none.
    startClock(now);
    nextBeat_ = now + kHeartbeatPeriod;
    for (std::size_t model = 0; model < cycles_.size(); ++model) {
      cycles_[model].period = onGrid(pauseOf(static_cast<Kind>(model)), 0, kTick);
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
  sendFirstBeat(devices_.back(), now);
}

// Before the opener's first command: a controller takes no drive command
// before an active heartbeat, and the bus thread would send it only when it
// next wakes, after a command sent right after the open.
void Engine::sendFirstBeat(Schedule& device, Micros now) {
  std::uint32_t api = 0;
  if (!heartbeatFor(port_, api)) {
    device.firstBeat = false;  // the looks disagree: none this period, by the rule
    return;
  }
  if (!pacer_.take(now)) return;
  const std::int32_t status = port_.send(Orvex::identifierOf(api, device.number), Orvex::Frame{});
  if (status == 0) {
    device.firstBeat = false;
  } else {
    device.traffic.lastStatus = status;
  }
}

void Engine::remove(int index) {
  std::erase_if(devices_, [index](const Schedule& device) { return device.index == index; });
  planDirty_ = true;
}

void Engine::beat(Micros now) {
  const bool due = now >= nextBeat_;
  const bool anyNew = std::any_of(devices_.begin(), devices_.end(),
                                  [](const Schedule& device) { return device.firstBeat; });
  if (due || anyNew) {
    // Decided once for the beats that go out now, every controller alike.
    const bool send = heartbeatFor(port_, beatApi_);
    for (Schedule& device : devices_) {
      if (!due && !device.firstBeat) continue;
      device.firstBeat = false;
      device.beatPending = send;
      device.beatTries = 0;
    }
    beatsDueBy_ = now + kBeatLeeway;
  }
  if (due) {
    if (++beats_ % kBeatsPerReport == 0) {
      const BusReport report = port_.busReport();
      publishReport(report.utilization, report.status, now);
    }
    // The next deadline of the grid; after a stall the missed ones are skipped.
    nextBeat_ += kHeartbeatPeriod;
    if (nextBeat_ <= now) nextBeat_ = onGrid(now + 1, origin_, kHeartbeatPeriod);
  }
}

// The beats not yet out, as the transmit queue takes them: within their
// leeway only where the exchanges left room (so that they do not split
// lanes that go out together), then before anything else. One the platform
// refuses is tried again at the next ticks, then given up for the period:
// the heartbeats fail.
void Engine::sendBeats(Micros now, bool first) {
  if (first != (now >= beatsDueBy_)) return;
  beatsWaiting_ = false;
  for (Schedule& device : devices_) {
    if (!device.beatPending) continue;
    if (!pacer_.take(now)) {
      beatsWaiting_ = true;
      return;
    }
    const std::int32_t status = port_.send(Orvex::identifierOf(beatApi_, device.number), Orvex::Frame{});
    if (status == 0) {
      device.beatPending = false;
      device.traffic.beatFailing = false;
      continue;
    }
    device.traffic.lastStatus = status;
    if (++device.beatTries < kBeatTries) {
      beatsWaiting_ = true;
      continue;
    }
    device.beatPending = false;
    device.traffic.beatFailing = true;
    sendFailed(device.traffic, status);
  }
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
  if (figures.stretched != figures_.stretched) reportStretch(figures.stretched, figures, budget);
  figures_ = figures;
  publishFigures(figures_);
  planDirty_ = false;
  nextPlan_ = now + kHeartbeatPeriod;
}

void Engine::service(Schedule& device, Micros now) {
  Context context{port_, now, cycles_[static_cast<std::size_t>(device.kind)], pacer_};
  const auto lanes = lanesOf(device.kind);
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    events_.push_back(serviceLane(device, lanes[lane], device.lanes[lane], context));
  }
  if (hasPeriodic(device.kind)) events_.push_back(serviceLatest(device, context));
  updateHealth(device, now);
  // A device whose exchanges fail is not answering once a heartbeat period
  // passed since its last reply: looked at then, not at the next wake-up.
  const Traffic& traffic = device.traffic;
  if (traffic.failuresInRow > 0 && traffic.state == HealthState::Answering) {
    events_.push_back(traffic.lastAnswer + kHeartbeatPeriod);
  }
  updated_ = updated_ || context.updated;
}

// The next wake-up: the earliest event, put off to take what falls due just
// after it (a look a little late only leaves its reply waiting), on the tick
// grid; never earlier than now.
Micros Engine::nextWakeUp(Micros now) const {
  const Micros earliest = std::max(*std::min_element(events_.begin(), events_.end()), now);
  // Never past a heartbeat's deadline: the beats keep their period.
  const Micros latest = std::min(earliest + kGathering, nextBeat_ >= earliest ? nextBeat_ : kNoEvent);
  Micros next = earliest;
  for (const Micros event : events_) {
    if (event > next && event <= latest) next = event;
  }
  return onGrid(next, origin_, kTick);
}

// A clock that went back (a simulation's timing restarted): every time the
// engine kept is of the old clock, so it starts again from now, as at the
// open; exchanges under way are left, and their lanes drain.
void Engine::restart(Micros now) {
  startClock(now);
  for (Schedule& device : devices_) {
    device.firstBeat = true;
    device.nextLatest = now;
    for (PollState& poll : device.polls) poll = PollState{poll.lastRead == kNever ? kNever : now};
    for (LaneRun& run : device.lanes) {
      if (run.phase != LanePhase::Idle) run.phase = LanePhase::Draining;
      run.quietUntil = now + kQuietAfterMiss;
      run.joinAt = kNever;
    }
    device.traffic.lastAnswer = device.traffic.lastAnswer == kNever ? kNever : now;
    device.traffic.askedAt = device.traffic.askedAt == kNever ? kNever : now;
  }
  planDirty_ = true;
}

// The engine's own times, all from now.
void Engine::startClock(Micros now) {
  lastStep_ = now;
  origin_ = now;
  nextBeat_ = now;
  nextPlan_ = now;
  pacer_ = Pacer{};
  for (Cycle& cycle : cycles_) cycle.origin = now;
}

Engine::Step Engine::step(Micros now) {
  updated_ = false;
  if (devices_.empty()) return {now + kHeartbeatPeriod, false};
  if (now < lastStep_) restart(now);
  lastStep_ = now;
  beat(now);
  for (Schedule& device : devices_) planDirty_ = takeReads(device, now) || planDirty_;
  keepCycles(now);
  if (planDirty_ || now >= nextPlan_) replan(now);
  sendBeats(now, true);
  events_.clear();
  events_.push_back(nextBeat_);
  for (Schedule& device : devices_) service(device, now);
  sendBeats(now, false);
  if (beatsWaiting_) {
    events_.push_back(now < beatsDueBy_ ? beatsDueBy_ : std::max(pacer_.nextAt(now), now + 1));
  }
  return {nextWakeUp(now), updated_};
}

}  // namespace OrvexLib
