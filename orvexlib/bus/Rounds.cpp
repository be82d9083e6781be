/*
 * Carries a device through one polling round. openRound settles which cells are polled and rewinds
 * the lanes, roundDone tells when nothing is left to ask or await, and closeRound sets the next
 * start and judges silence. In between, answered and missed record how exchanges ended; the flag
 * that openRound clears and answered sets is what closeRound reads.
 */
#include <algorithm>

#include "orvexlib/bus/Settings.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {
namespace {

// The cells a kind polls: all but the board's unused ones.
int cellsOf(Kind kind) {
  switch (kind) {
    case Kind::Quad: return Cells::kQuadTexts + 3;
    case Kind::Small: return Cells::kSmallTexts + 3;
    case Kind::Board: return kBoardInputs;
  }
  return 0;
}

}  // namespace

void openRound(Schedule& device, Context& context) {
  const Micros expiry = Settings::pollExpiry();
  for (std::size_t cell = 0; cell < static_cast<std::size_t>(cellsOf(device.kind)); ++cell) {
    if (device.slot->cells[cell].takeRead()) device.lastRead[cell] = context.now;
    // The kNever test must come first: kNever is the lowest 64-bit value, so subtracting it from a
    // positive time would overflow.
    const bool polled =
        device.lastRead[cell] != kNever && context.now - device.lastRead[cell] <= expiry;
    // A reading nobody reads any more keeps its last value, no longer fresh.
    if (device.polled[cell] && !polled) device.slot->cells[cell].markStale();
    device.polled[cell] = polled;
  }
  for (LaneRun& run : device.lanes) run.next = 0;
  device.nextInput = 0;
  device.roundOpen = true;
  device.roundStart = context.now;
  device.roundAsked = false;
  device.roundAnswered = false;
}

bool roundDone(const Schedule& device) {
  if (device.kind == Kind::Board) {
    return device.conversion.input < 0 && device.nextInput >= static_cast<std::size_t>(kBoardInputs);
  }
  const auto lanes = lanesOf(device.kind);
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    const LaneRun& run = device.lanes[lane];
    if (run.busy || run.next < lanes[lane].size()) return false;
  }
  return true;
}

void closeRound(Schedule& device, Context& context) {
  device.roundOpen = false;
  // A round that overran is followed at once, not by a burst to catch up: start 100000, shortest
  // round 20000 and now 130000 give 130000, not 120000.
  device.nextRound = std::max(device.roundStart + shortestRoundOf(device.kind), context.now);
  // A round that asked nothing says nothing about the device, so the silence count stays as it
  // was.
  if (!device.roundAsked) return;
  device.silentRounds = device.roundAnswered ? 0 : device.silentRounds + 1;
  // With staleRounds at 3, the third silent round in a row reports; clearing the flag keeps later
  // ones quiet until answered sets it again.
  if (device.silentRounds >= Settings::staleRounds() &&
      device.slot->answering.load(std::memory_order_relaxed)) {
    device.slot->answering.store(false, std::memory_order_relaxed);
    reportSilent(device);
  }
}

void answered(Schedule& device, int cell, double value, const Words& words, Micros stamp,
              Context& context) {
  const auto at = static_cast<std::size_t>(cell);
  device.slot->cells[at].publish(value, stamp, words);
  device.misses[at] = 0;
  device.roundAnswered = true;
  device.silentRounds = 0;
  context.updated = true;
  if (!device.slot->answering.load(std::memory_order_relaxed)) {
    device.slot->answering.store(true, std::memory_order_relaxed);
    reportAnswering(device);
  }
}

void missed(Schedule& device, int cell, int missesToStale) {
  const auto at = static_cast<std::size_t>(cell);
  if (++device.misses[at] >= missesToStale) device.slot->cells[at].markStale();
}

}  // namespace OrvexLib
