// The bus load the engine plans: what each open controller costs the bus
// (heartbeats, the exchanges of the readings it polls, its own periodic
// frames) and how far the polls are spaced out to stay within the budget.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "orvexlib/bus/Schedule.h"
#include "orvexlib/bus/Work.h"
#include "protocol/Wire.h"

namespace OrvexLib {

// Every frame counted at its longest: a 29-bit identifier, 8 data bytes,
// the most stuffing bits and the gap after it.
constexpr double kFrameSeconds = static_cast<double>(Orvex::kLongestFrameMicros) / 1e6;
constexpr double kFramesPerSecond = 1.0 / kFrameSeconds;

struct LoadFigures {
  double planned = 0.0;   // heartbeats and polls as planned, a fraction of the bus
  double wanted = 0.0;    // the same with every poll at its fastest
  double periodic = 0.0;  // the controllers' own periodic frames
  bool stretched = false;
};

// Plans every controller's polls within `budget` (a fraction of the bus,
// the controllers' periodic frames included): sets each poll's interval and
// planned period. Polls are spaced out slow ones first, then normal ones,
// then fast ones; within a tier, over every device alike, the readings that
// refresh fastest first, until the tier's refresh alike (a temperature its
// lane asks every 10 ms before four currents that share a lane). No poll is
// spaced out past a second; heartbeats and periodic frames never are.
LoadFigures plan(std::vector<Schedule>& devices, const Cycles& cycles,
                 double budget);

// The figures callers read (OrvexLib_busLoad), and the platform's own.
struct LoadReport {
  LoadFigures figures;
  double reported = 0.0;
  std::int32_t reportedStatus = 0;
  Micros reportedMicros = 0;
};
void publishFigures(const LoadFigures& figures);
void publishReport(double utilization, std::int32_t status, Micros at);
LoadReport loadReport();

}  // namespace OrvexLib
