// Which readings are polled, and which of a lane's polls is next: a reading
// is polled from its first read until nobody has read it for the poll
// expiry; a lane asks its polled readings in turn, each no more often than
// its interval (the texts' second, or the budget's stretch).
#include <algorithm>

#include "orvexlib/bus/Timing.h"
#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {
namespace {

// Due once its interval is up, give or take the tick: a wake-up a little
// late or early for the cycle point it was planned on still takes it.
bool due(const PollState& state, const Poll& poll, Micros now) {
  const Micros interval = poll.slow ? kSlowPollPeriod : state.interval;
  return state.lastAsked == kNever || now - state.lastAsked >= interval - kTick;
}

Micros dueTime(const PollState& state, const Poll& poll) {
  return state.lastAsked + (poll.slow ? kSlowPollPeriod : state.interval);
}

}  // namespace

bool takeReads(Schedule& device, Micros now) {
  const Micros expiry = Settings::pollExpiry();
  bool changed = false;
  for (int cell = 0; cell < Cells::cellsOf(device.kind); ++cell) {
    PollState& state = device.polls[static_cast<std::size_t>(cell)];
    if (followReads(device.slot->cells[static_cast<std::size_t>(cell)], state.lastRead, state.polled, now,
                    expiry)) {
      changed = true;
    }
  }
  return changed;
}

const Poll* nextDue(Schedule& device, Lane lane, LaneRun& run, Micros now, Micros& dueAt) {
  dueAt = kNoEvent;
  for (std::size_t tried = 0; tried < lane.size(); ++tried) {
    const std::size_t at = (run.next + tried) % lane.size();
    const Poll& poll = lane[at];
    const PollState& state = device.polls[static_cast<std::size_t>(poll.cell)];
    if (!state.polled) continue;
    if (due(state, poll, now)) {
      run.next = (at + 1) % lane.size();
      return &poll;
    }
    dueAt = std::min(dueAt, dueTime(state, poll));
  }
  return nullptr;
}

}  // namespace OrvexLib
