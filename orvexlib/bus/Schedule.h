// The bus thread's state of one open controller: what is polled and how
// often, each lane's exchange (waiting for its reply, or draining its reply
// identifier after a miss), its periodic frames, and what its traffic showed.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "orvexlib/bus/Polls.h"
#include "orvexlib/devices/Kind.h"
#include "orvexlib/devices/Micros.h"
#include "orvexlib/devices/Slot.h"
#include "orvexlib/devices/Traffic.h"

namespace OrvexLib {

constexpr Micros kNoEvent = std::numeric_limits<Micros>::max();

// A request sent whose replies are awaited.
struct Outstanding {
  const Poll* poll = nullptr;
  Micros sentAt = 0;     // on the platform's clock
  Micros sentStamp = 0;  // on the stamp clock: no reply can be stamped earlier
  Micros nextLook = 0;
  Micros giveUpAt = 0;
  std::array<Orvex::Frame, 3> replies{};
  std::array<bool, 3> got{};
  Micros stamp = 0;       // the latest reply's arrival, on the stamp clock
  Micros emptyLookAt = kNever;  // the last look that found the reply not yet there
  bool rejected = false;  // a frame came that was no reply
};

enum class LanePhase : std::uint8_t { Idle, Waiting, Draining };

struct LaneRun {
  LanePhase phase = LanePhase::Idle;
  std::size_t next = 0;  // the next poll of the lane to ask, round robin
  Outstanding out;
  Micros quietUntil = 0;  // draining: no request before this
  Micros lateness = 0;    // how much later than the pause its replies come
  bool started = false;   // it has asked since it last went idle for want of polls
  Micros joinAt = kNever;  // the cycle point it waits for, to go with the others
};

// What the engine keeps of one reading.
struct PollState {
  Micros lastRead = kNever;   // when a caller last read it
  Micros lastAsked = kNever;  // when it was last asked for
  Micros interval = 0;        // asked no more often than this (the budget's stretch)
  Micros period = 0;          // how often it is planned to refresh
  bool polled = false;
};

struct Schedule {
  int index = 0;  // the slot
  Kind kind = Kind::Quad;
  std::int32_t number = 0;     // device number
  std::int32_t canHandle = 0;  // for its periodic frames
  Slot* slot = nullptr;
  bool firstBeat = true;
  bool beatPending = false;  // this period's heartbeat not yet out
  int beatTries = 0;

  std::array<PollState, Cells::kMost> polls{};
  std::array<LaneRun, kMostLanes> lanes{};

  Micros nextLatest = 0;                // the next periodic-frame look
  std::array<Micros, Orvex::kMostChannels> latestStamp{};  // each channel's last frame taken
  int latestUnchanged = 0;              // looks in a row that found no new frame

  Traffic traffic;
};

}  // namespace OrvexLib
