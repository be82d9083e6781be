/*
 * Keeps a device's tallies of replies and failures and judges its health from them. The event
 * functions update the Traffic they are given; stateOf() only returns a verdict, so its caller
 * must store state and changedAt before healthOf() copies them out.
 */
#include "orvexlib/devices/Traffic.h"

namespace OrvexLib {

void answered(Traffic& traffic, Micros now) {
  traffic.failuresInRow = 0;
  traffic.rejectedInRow = false;
  traffic.lastAnswer = now;
}

void failed(Traffic& traffic, bool rejected) {
  ++traffic.failuresInRow;
  // Sticky: one rejected exchange marks the whole run until answered() clears it.
  traffic.rejectedInRow = traffic.rejectedInRow || rejected;
}

void sendFailed(Traffic& traffic, std::int32_t status) {
  ++traffic.sendFailures;
  traffic.lastStatus = status;
}

void rejected(Traffic& traffic, std::int32_t status) {
  ++traffic.rejects;
  if (status != 0) traffic.lastStatus = status;
}

void asked(Traffic& traffic, Micros now) {
  // Only the first request counts, so later ones can't restart the silence measured for a device
  // that never replied.
  if (traffic.askedAt == Traffic::kNever) traffic.askedAt = now;
}

HealthState stateOf(const Traffic& traffic, Micros now, int staleRounds, Micros patience) {
  if (traffic.beatFailing) return HealthState::HeartbeatsFailing;
  if (traffic.failuresInRow > 0) {
    // Since its last reply, or since it was first asked if it never replied.
    const Micros since =
        traffic.lastAnswer != Traffic::kNever ? traffic.lastAnswer : traffic.askedAt;
    // With staleRounds 3 and patience 100000, a single failure suffices once 100000 has passed
    // since the last answer.
    if (traffic.failuresInRow >= staleRounds || now - since >= patience) {
      return traffic.rejectedInRow ? HealthState::RepliesRejected : HealthState::NotAnswering;
    }
  }
  if (traffic.lastAnswer != Traffic::kNever) return HealthState::Answering;
  // No reply yet and too few failures to judge: the stored state stands.
  return traffic.state;
}

Health healthOf(const Traffic& traffic, std::uint32_t commandFailures, std::int32_t commandStatus) {
  Health health;
  health.changedMicros = traffic.changedAt;
  health.state = static_cast<std::int32_t>(traffic.state);
  // The command status shows only while the traffic has none of its own.
  health.lastPlatformStatus = traffic.lastStatus != 0 ? traffic.lastStatus : commandStatus;
  health.misses = traffic.misses;
  health.rejects = traffic.rejects;
  health.lateReplies = traffic.lateReplies;
  health.sendFailures = traffic.sendFailures + commandFailures;
  return health;
}

}  // namespace OrvexLib
