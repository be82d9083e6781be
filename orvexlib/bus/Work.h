// The parts of a device's service, one file each: its rounds (Rounds.cpp),
// the controllers' exchanges and periodic frames (Exchanges.cpp), the
// board's conversions (Conversions.cpp). Internal to the engine.
#pragma once

#include "orvexlib/bus/Schedule.h"
#include "orvexlib/link/Port.h"

namespace OrvexLib {

// What a service works with.
struct Context {
  Port& port;
  Micros now;
  bool updated = false;  // set when a reading takes a reply
};

// Rounds: a round starts with the readings read lately, asks each once, and
// ends when all are answered or given up.
void openRound(Schedule& device, Context& context);
// Whether every lane (or the board) is done with the round.
bool roundDone(const Schedule& device);
void closeRound(Schedule& device, Context& context);

// A reading's poll answered (value or text words, arrival) or given up.
void answered(Schedule& device, int cell, double value, const Words& words, Micros stamp,
              Context& context);
void missed(Schedule& device, int cell, int missesToStale);

// Exchanges: each lane's next request, its late replies, its completion;
// returns the lane's next event.
Micros serviceLane(Schedule& device, Lane lane, LaneRun& run, Context& context);
// The four-channel controller's periodic encoder frames; returns the next look.
Micros serviceLatest(Schedule& device, Context& context);

// Conversions: the board's current conversion and the next; returns the
// next event.
Micros serviceBoard(Schedule& device, Context& context);

// The lines the bus thread writes when a device stops answering or answers
// again (Reports.cpp).
void reportSilent(const Schedule& device);
void reportAnswering(const Schedule& device);

}  // namespace OrvexLib
