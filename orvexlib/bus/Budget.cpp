#include "orvexlib/bus/Budget.h"

#include <algorithm>

#include "orvexlib/bus/Timing.h"

namespace OrvexLib {
namespace {

// A tier's polls are spaced out to at most this many times their fastest
// before the next tier's are.
constexpr double kMostStretch = 8.0;
// No poll is spaced out past this, whatever the bus: a reading is asked at
// least as often as a text.
constexpr double kLongestPeriod = static_cast<double>(kSlowPollPeriod);
// The levelling's precision, in microseconds of a tier's shortest period.
constexpr double kLevelPrecision = 50.0;

int tierOf(Priority priority) { return static_cast<int>(priority) - 1; }  // fast 0 .. slow 2
constexpr int kTiers = 3;

Priority priorityOf(const Schedule& device, const Poll& poll) {
  return device.slot->priority[static_cast<std::size_t>(poll.cell)].load(std::memory_order_relaxed);
}

// One polled reading: its frames per exchange, its period at its fastest.
struct Wanted {
  double frames;
  double fastest;
  int tier;
};

struct Demand {
  std::vector<Wanted> polls;
  double fixed = 0.0;  // heartbeats and texts, frames per second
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
    // One frame a channel of its periodic reading every period.
    demand.periodic += periodicChannels(device.kind) * 1000.0 /
                       static_cast<double>(Orvex::kPeriodicFramePeriod.count());
    forEachPoll(device, cycles[static_cast<std::size_t>(device.kind)], [&](const Poll& poll, Micros period) {
      if (poll.slow) {
        demand.fixed += framesOf(poll) * 1e6 / static_cast<double>(period);
      } else {
        demand.polls.push_back({static_cast<double>(framesOf(poll)), static_cast<double>(period),
                                tierOf(priorityOf(device, poll))});
      }
    });
  }
  return demand;
}

// A poll's period under the tiers' floors: its fastest, or its tier's floor
// where that is longer.
double periodUnder(const Wanted& poll, const std::array<double, kTiers>& floors) {
  return std::max(poll.fastest, floors[static_cast<std::size_t>(poll.tier)]);
}

double framesPerSecond(const std::vector<Wanted>& polls, const std::array<double, kTiers>& floors) {
  double rate = 0.0;
  for (const Wanted& poll : polls) rate += poll.frames * 1e6 / periodUnder(poll, floors);
  return rate;
}

double longestFastest(const std::vector<Wanted>& polls, int tier) {
  double longest = 0.0;
  for (const Wanted& poll : polls) {
    if (poll.tier == tier) longest = std::max(longest, poll.fastest);
  }
  return longest;
}

bool anyFaster(const std::vector<Wanted>& polls, int tier) {
  return std::any_of(polls.begin(), polls.end(), [&](const Wanted& poll) { return poll.tier < tier; });
}

// The floor of the tier's periods that fits `room` (frames per second):
// the polls that refresh fastest are spaced out first, until all of the
// tier refresh alike, so that the longest refresh is the least it can be.
double levelledFloor(const std::vector<Wanted>& polls, std::array<double, kTiers> floors, int tier,
                     double room, double most) {
  double low = 0.0, high = most;
  while (high - low > kLevelPrecision) {
    floors[static_cast<std::size_t>(tier)] = (low + high) / 2;
    (framesPerSecond(polls, floors) <= room ? high : low) = floors[static_cast<std::size_t>(tier)];
  }
  return high;
}

// Each tier's floor: the slow tier levelled first (to at most kMostStretch
// times its fastest), then the normal one with it, then the fast one; the
// last tier that has polls to at most kLongestPeriod (past that the bus is
// over its budget whatever is polled).
std::array<double, kTiers> floorsFor(const std::vector<Wanted>& polls, double room) {
  std::array<double, kTiers> floors{};
  for (int tier = kTiers - 1; tier >= 0 && framesPerSecond(polls, floors) > room; --tier) {
    const double most = anyFaster(polls, tier)
                            ? std::min(kLongestPeriod, kMostStretch * longestFastest(polls, tier))
                            : kLongestPeriod;
    floors[static_cast<std::size_t>(tier)] = levelledFloor(polls, floors, tier, room, most);
  }
  return floors;
}

}  // namespace

LoadFigures plan(std::vector<Schedule>& devices, const Cycles& cycles,
                 double budget) {
  const Demand demand = demandOf(devices, cycles);
  // The controllers' periodic frames share the wire: what they take is not
  // the polls' to plan.
  const double room = budget * kFramesPerSecond - demand.fixed - demand.periodic;
  const std::array<double, kTiers> floors = floorsFor(demand.polls, room);
  LoadFigures figures;
  double planned = demand.fixed;
  for (Schedule& device : devices) {
    for (int channel = 0; channel < periodicChannels(device.kind); ++channel) {
      device.polls[static_cast<std::size_t>(periodicCellOf(device.kind, channel))].period = kLatestPeriod;
    }
    const Micros cycle = cycles[static_cast<std::size_t>(device.kind)].period;
    forEachPoll(device, cycles[static_cast<std::size_t>(device.kind)], [&](const Poll& poll, Micros period) {
      PollState& state = device.polls[static_cast<std::size_t>(poll.cell)];
      if (poll.slow) {
        state.period = period;
        return;
      }
      const Wanted wanted{static_cast<double>(framesOf(poll)), static_cast<double>(period),
                          tierOf(priorityOf(device, poll))};
      const auto spaced = static_cast<Micros>(periodUnder(wanted, floors));
      // A whole number of the model's cycles, so that a spaced-out poll falls
      // due on a cycle point, as the lanes send.
      state.period = spaced > period ? (spaced + cycle - 1) / cycle * cycle : period;
      state.interval = state.period > period ? state.period : 0;
      planned += wanted.frames * 1e6 / static_cast<double>(state.period);
    });
  }
  figures.planned = planned / kFramesPerSecond;
  figures.wanted = (demand.fixed + framesPerSecond(demand.polls, {})) / kFramesPerSecond;
  figures.periodic = demand.periodic / kFramesPerSecond;
  figures.stretched = framesPerSecond(demand.polls, {}) > room;
  return figures;
}

}  // namespace OrvexLib
