// What a device's traffic showed lately, and the health that follows from
// it, kept by the one thread that serves the device (the bus thread for a
// controller, the board thread for a board).
#pragma once

#include <cstdint>

#include "orvexlib/devices/Health.h"
#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

// What a device's traffic showed lately, from which its health follows.
struct Traffic {
  static constexpr Micros kNever = OrvexLib::kNever;
  std::uint32_t misses = 0, rejects = 0, lateReplies = 0, sendFailures = 0;
  std::int32_t lastStatus = 0;
  int failuresInRow = 0;      // exchanges in a row without a reply
  bool rejectedInRow = false; // among them, one that got frames that were no reply
  Micros lastAnswer = kNever;
  Micros askedAt = kNever;    // when it was first asked anything
  bool beatFailing = false;
  HealthState state = HealthState::NotAsked;
  Micros changedAt = 0;
};

// What each exchange (or transfer) and heartbeat showed.
void answered(Traffic& traffic, Micros now);
void failed(Traffic& traffic, bool rejected);
void sendFailed(Traffic& traffic, std::int32_t status);
void rejected(Traffic& traffic, std::int32_t status);
void asked(Traffic& traffic, Micros now);

// The health the traffic shows at `now`: heartbeats the platform did not
// send first; then `staleRounds` exchanges in a row without a reply, or a
// heartbeat period (`patience`) without a reply while they failed: replies
// rejected where frames came that were no reply, else not answering; any
// reply ends it.
HealthState stateOf(const Traffic& traffic, Micros now, int staleRounds, Micros patience);

// The health to publish: the traffic's counts, the commands' failures and
// last status besides.
Health healthOf(const Traffic& traffic, std::uint32_t commandFailures, std::int32_t commandStatus);

}  // namespace OrvexLib
