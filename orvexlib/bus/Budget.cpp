#include "orvexlib/bus/Budget.h"

#include <algorithm>

#include "orvexlib/bus/Timing.h"

namespace OrvexLib {
namespace {

// A tier is spaced out at most this much before the next one is.
constexpr double kMostStretch = 8.0;

int tierOf(Priority priority) { return static_cast<int>(priority) - 1; }  // fast 0 .. slow 2

struct Demand {
  std::array<double, 3> polls{};  // frames per second of each tier's polls at their fastest
  double fixed = 0.0;             // heartbeats and texts
  double periodic = 0.0;
};

// A lane's time per exchange, its polled readings at their fastest.
Micros exchangeOf(const Schedule& device, const LaneRun& run, const Cycle& cycle) {
  return std::max(cycle.period, onGrid(pauseOf(device.kind) + run.lateness, 0, kTick));
}

// Calls `each(poll, fastestPeriod)` for each polled reading of the device's lanes.
template <class Each>
void forEachPoll(Schedule& device, const Cycle& cycle, Each each) {
  const auto lanes = lanesOf(device.kind);
  for (std::size_t l = 0; l < lanes.size(); ++l) {
    int polled = 0;
    for (const Poll& poll : lanes[l]) {
      polled += !poll.slow && device.polls[static_cast<std::size_t>(poll.cell)].polled ? 1 : 0;
    }
    const Micros exchange = exchangeOf(device, device.lanes[l], cycle);
    for (const Poll& poll : lanes[l]) {
      if (!device.polls[static_cast<std::size_t>(poll.cell)].polled) continue;
      each(poll, poll.slow ? kSlowPollPeriod : polled * exchange);
    }
  }
}

Demand demandOf(std::vector<Schedule>& devices, const Cycles& cycles) {
  Demand demand;
  for (Schedule& device : devices) {
    demand.fixed += 1e6 / static_cast<double>(kHeartbeatPeriod);
    demand.periodic += periodicFramesOf(device.kind);
    forEachPoll(device, cycles[static_cast<std::size_t>(device.kind)], [&](const Poll& poll, Micros period) {
      const double rate = framesOf(poll) * 1e6 / static_cast<double>(period);
      if (poll.slow) {
        demand.fixed += rate;
      } else {
        demand.polls[static_cast<std::size_t>(tierOf(
            device.slot->priority[static_cast<std::size_t>(poll.cell)].load(std::memory_order_relaxed)))] += rate;
      }
    });
  }
  return demand;
}

// How far each tier is spaced out so that the polls fit `room` frames per
// second: the slow tier first, up to kMostStretch, then the normal tier with
// it, then all three.
std::array<double, 3> stretchFor(const std::array<double, 3>& polls, double room) {
  const double fast = polls[0], normal = polls[1], slow = polls[2];
  if (fast + normal + slow <= room) return {1, 1, 1};
  if (fast + normal + slow / kMostStretch <= room) return {1, 1, slow / (room - fast - normal)};
  const double rest = normal + slow / kMostStretch;
  if (fast + rest / kMostStretch <= room) {
    const double s = rest / (room - fast);
    return {1, s, s * kMostStretch};
  }
  const double all = fast + normal / kMostStretch + slow / (kMostStretch * kMostStretch);
  const double s = all / std::max(room, 1.0);
  return {s, s * kMostStretch, s * kMostStretch * kMostStretch};
}

}  // namespace

LoadFigures plan(std::vector<Schedule>& devices, const Cycles& cycles,
                 double budget) {
  const Demand demand = demandOf(devices, cycles);
  const double room = budget * kFramesPerSecond - demand.fixed;
  const std::array<double, 3> stretch = stretchFor(demand.polls, room);
  LoadFigures figures;
  double planned = demand.fixed;
  for (Schedule& device : devices) {
    for (int channel = 0; channel < periodicChannels(device.kind); ++channel) {
      device.polls[static_cast<std::size_t>(periodicCellOf(device.kind, channel))].period = kLatestPeriod;
    }
    forEachPoll(device, cycles[static_cast<std::size_t>(device.kind)], [&](const Poll& poll, Micros period) {
      PollState& state = device.polls[static_cast<std::size_t>(poll.cell)];
      const double s = poll.slow ? 1.0
                                 : stretch[static_cast<std::size_t>(tierOf(
                                       device.slot->priority[static_cast<std::size_t>(poll.cell)].load(
                                           std::memory_order_relaxed)))];
      // A whole number of the model's cycles, so that a spaced-out poll falls
      // due on a cycle point, as the lanes send.
      const Micros cycle = cycles[static_cast<std::size_t>(device.kind)].period;
      const auto stretched = static_cast<Micros>(static_cast<double>(period) * s);
      state.period = s > 1.0 ? (stretched + cycle - 1) / cycle * cycle : period;
      state.interval = s > 1.0 ? state.period : 0;
      if (!poll.slow) planned += framesOf(poll) * 1e6 / static_cast<double>(state.period);
    });
  }
  figures.planned = planned / kFramesPerSecond;
  figures.wanted = (demand.fixed + demand.polls[0] + demand.polls[1] + demand.polls[2]) / kFramesPerSecond;
  figures.periodic = demand.periodic / kFramesPerSecond;
  figures.stretched = stretch[2] > 1.0;
  return figures;
}

}  // namespace OrvexLib
