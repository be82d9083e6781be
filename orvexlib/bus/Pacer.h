// How fast the engine puts frames in the platform's transmit queue: no
// faster than the bus takes them (one frame at its longest), with a
// few in hand, so that a burst (the heartbeats of many controllers, the
// requests of many lanes at one tick) never fills the queue and is refused.
// The rest of the queue stays free for the commands callers send.
#pragma once

#include <algorithm>

#include "orvexlib/devices/Micros.h"
#include "protocol/Wire.h"

namespace OrvexLib {

// The engine fills 6 frames of the robot controller's queue at most.
constexpr int kFramesInHand = 6;
constexpr Micros kFrameMicros = Orvex::kLongestFrameMicros;
static_assert(kFramesInHand < static_cast<int>(Orvex::kRobotTransmitQueue),
              "the frames in hand leave the commands no room in the transmit queue");

class Pacer {
 public:
  // Whether a frame may go now (and counts it).
  bool take(Micros now) {
    refill(now);
    if (credit_ < kFrameMicros) return false;
    credit_ -= kFrameMicros;
    return true;
  }
  // When the next frames may go: once the queue has room for a handful
  // again, so that frames held back go out together, in one wake-up.
  Micros nextAt(Micros now) {
    refill(now);
    const Micros handful = kFramesInHand * kFrameMicros;
    return credit_ >= handful ? now : now + (handful - credit_);
  }

 private:
  void refill(Micros now) {
    if (now > last_) credit_ = std::min(kFramesInHand * kFrameMicros, credit_ + (now - last_));
    last_ = std::max(last_, now);
  }

  Micros last_ = 0;
  Micros credit_ = kFramesInHand * kFrameMicros;
};

}  // namespace OrvexLib
