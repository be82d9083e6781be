// The least the protocol allows, whatever the library's design: the
// wake-ups a bus thread needs and the ages of readings it can keep, from the
// models' pauses, the heartbeat period and the 1 Mbit/s bus.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "protocol/Heartbeat.h"
#include "protocol/Models.h"
#include "protocol/Wire.h"

namespace Floors {

using Micros = std::int64_t;

// The protocol's times, in microseconds.
constexpr Micros kHeartbeatPeriod = std::chrono::microseconds(Orvex::kHeartbeatPeriod).count();
constexpr Micros kQuadPause = std::chrono::microseconds(Orvex::rowOf(Orvex::Model::Quad).pause).count();
constexpr Micros kSmallPause = std::chrono::microseconds(Orvex::rowOf(Orvex::Model::Small).pause).count();
constexpr Micros kPeriodicFramePeriod = std::chrono::microseconds(Orvex::kPeriodicFramePeriod).count();
// A frame of 8 bytes on the 1 Mbit/s wire, stuffed at its worst.
constexpr Micros kFrameTime = Orvex::kLongestFrameMicros;
// The robot controller's transmit queue: a send that finds it full is refused.
constexpr double kTransmitQueue = static_cast<double>(Orvex::kRobotTransmitQueue);

// What every reading of a controller model read makes of the bus: its
// lanes (the readings sharing a reply identifier go one exchange at a time,
// a request and its reply), the readings of its busiest lane, and its own
// periodic frames a second.
struct Model {
  Micros pause;
  int lanes;
  int readingsPerLane;
  double periodicFrames;
};

// A model's, from its row: a lane for each reading asked for (each has a
// reply of its own), the most cells of those, a frame a cell of its
// periodic reading each period.
constexpr Model modelOf(Orvex::Model model) {
  const Orvex::ModelRow& row = Orvex::rowOf(model);
  Model floors{std::chrono::microseconds(row.pause).count(), 0, 0, 0.0};
  for (const Orvex::Reading& reading : row.readings) {
    const int cells = Orvex::cellsOf(row, reading);
    if (reading.periodic()) {
      floors.periodicFrames = cells * 1e6 / static_cast<double>(kPeriodicFramePeriod);
      continue;
    }
    ++floors.lanes;
    floors.readingsPerLane = std::max(floors.readingsPerLane, cells);
  }
  return floors;
}
constexpr Model kQuad = modelOf(Orvex::Model::Quad);
constexpr Model kSmall = modelOf(Orvex::Model::Small);

// The share of the wire `frames` frames a second take.
constexpr double share(double frames) { return frames * static_cast<double>(kFrameTime) * 1e-6; }

// The shares of `count` controllers of `model` whose replies come `late`
// past the pause: their exchanges at their fastest, their heartbeats, their
// own periodic frames.
struct Load {
  double polls, beats, periodic;
};
constexpr Load load(const Model& model, int count, Micros late) {
  const double exchanges = model.lanes * 1e6 / static_cast<double>(model.pause + late);
  return {share(2 * exchanges) * count, share(1e6 / static_cast<double>(kHeartbeatPeriod)) * count,
          share(model.periodicFrames) * count};
}

// How much slower than at their fastest the exchanges must go to fit
// `limit` of the wire beside the heartbeats and the periodic frames: those,
// of the highest identifiers, lose every arbitration, so exchanges that took
// their room would starve them (and the encoder counts they carry); at most
// `longest` times (no poll is spaced out past a second), which is where the
// heartbeats and periodic frames alone fill the limit.
constexpr double stretch(const Load& shares, double limit, double longest) {
  const double room = limit - shares.beats - shares.periodic;
  if (room * longest <= shares.polls) return longest;
  return std::max(1.0, shares.polls / room);
}

// Wake-ups a second a bus thread needs at least: one at each point of the
// exchanges' grid (each reply `exchange` after its request, the next request
// at once) and one for each heartbeat. The two grids do not meet: the
// replies of a controller's lanes cross the wire one after the other, so its
// exchanges take a little more than the pause.
constexpr double wakeUps(Micros exchange) {
  return 1e6 / static_cast<double>(exchange) + 1e6 / static_cast<double>(kHeartbeatPeriod);
}

// The same where `requests` requests a second go out: at each point of the
// grid the transmit queue takes at most its 10 frames at one wake-up.
inline double wakeUpsWithQueue(Micros exchange, double requests) {
  const double points = 1e6 / static_cast<double>(exchange);
  const double perPoint = std::ceil(requests / points / kTransmitQueue - 1e-9);
  return points * std::max(1.0, perPoint) + 1e6 / static_cast<double>(kHeartbeatPeriod);
}

// How old a reading read every `loop` can be at its 99th percentile, at
// best, its lane refreshing it every `refresh`: a loop sees a value a
// refresh old, or a loop old where the loop reads less often than it
// refreshes.
constexpr double age(double refresh, Micros loop) { return std::max(refresh, static_cast<double>(loop)); }

}  // namespace Floors
