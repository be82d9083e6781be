// The parts of a controller's service, one file each: which readings are
// polled (Polling.cpp), its lanes' exchanges (Lanes.cpp) and what counts as
// a reply (Acceptance.cpp), its periodic frames (Periodic.cpp), its health
// (Traffic.cpp; its lines, orvexlib/devices/HealthReports.h). Internal to the engine.
#pragma once

#include "orvexlib/bus/Pacer.h"
#include "orvexlib/bus/Port.h"
#include "orvexlib/bus/Schedule.h"

namespace OrvexLib {

// When the lanes of a model send, so that devices in step stay in step: the
// points origin + k x period (period: the model's pause and the lateness
// its controllers show, on the tick grid; origin on the heartbeats' grid).
struct Cycle {
  Micros origin = 0;
  Micros period = 0;
};

// Each controller model's cycle, by its kind.
using Cycles = std::array<Cycle, Orvex::kModelCount>;

// What a service works with.
struct Context {
  Port& port;
  Micros now;
  const Cycle& cycle;
  Pacer& pacer;
  bool updated = false;  // set when a reading takes a reply
};

// Polling: takes the callers' read marks; polls from a reading's first read
// until nobody read it for the poll expiry (it then goes stale).
// Whether the readings polled changed.
bool takeReads(Schedule& device, Micros now);
// The lane's next poll due (interval elapsed), or null; `dueAt` gets when
// the earliest not yet due becomes due (kNoEvent: none polled).
const Poll* nextDue(Schedule& device, Lane lane, LaneRun& run, Micros now, Micros& dueAt);

// Lanes: each lane's exchange: sends, looks, gives up, drains; returns the
// lane's next event.
Micros serviceLane(Schedule& device, Lane lane, LaneRun& run, Context& context);

// What counts as a reply: the platform's status 0, the identifier asked
// for, the bytes the reading needs, a stamp no earlier than the request.
enum class Verdict : std::uint8_t { Reply, Early, Rejected };
Verdict judge(const Received& frame, std::uint32_t identifier, std::size_t needed,
              Micros sentStamp);

// Periodic frames (the four-channel encoders); returns the next look.
Micros serviceLatest(Schedule& device, Context& context);

// A reading's reply taken (value or text words, arrival on the stamp clock):
// fresh for the stale rounds of its planned refreshes and `wait`, how long
// its reply may take.
void publish(Schedule& device, int cell, double value, const Words& words, Micros stamp,
             Micros wait, Context& context);

// The device's health now, from its traffic, written to its slot; a change
// reported once.
void updateHealth(Schedule& device, Micros now);

}  // namespace OrvexLib
