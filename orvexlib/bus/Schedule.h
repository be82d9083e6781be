// The bus thread's state of one open device: its round of polls, each
// lane's outstanding exchange, the board's conversion in progress, and how
// recently each reading was read and answered.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "orvexlib/bus/Polls.h"
#include "orvexlib/devices/Kind.h"
#include "orvexlib/devices/Micros.h"
#include "orvexlib/devices/Slot.h"

namespace OrvexLib {

constexpr Micros kNever = std::numeric_limits<Micros>::min();
constexpr Micros kNoEvent = std::numeric_limits<Micros>::max();

// A request sent whose replies are awaited.
struct Outstanding {
  const Poll* poll = nullptr;
  Micros sentPlatform = 0;  // when it was sent, on the platform's clock
  Micros giveUpAt = 0;      // when it stops waiting for a late reply
  Micros nextCheck = 0;     // when it next looks for its replies
  Micros backoff = 0;       // the wait before the look after that
  std::array<Orvex::Frame, 3> replies{};
  std::array<bool, 3> got{};
  Micros stamp = 0;  // the latest reply's arrival
};

struct LaneRun {
  std::size_t next = 0;  // the lane's next poll this round
  bool busy = false;
  Outstanding out;
};

// A conversion of one of the board's inputs.
struct Conversion {
  int input = -1;  // -1: none under way
  Micros readAt = 0;
  bool failed = false;
};

struct Schedule {
  int index = 0;  // the slot
  Kind kind = Kind::Quad;
  std::int32_t number = 0;     // device number, or the board's I2C port
  std::int32_t canHandle = 0;  // a controller's, for its periodic frames
  Slot* slot = nullptr;

  bool roundOpen = false;
  Micros roundStart = 0;
  Micros nextRound = 0;
  bool roundAsked = false;     // the round sent a request or read a frame
  bool roundAnswered = false;  // and got an answer
  int silentRounds = 0;
  bool firstBeat = true;

  std::array<Micros, Cells::kMost> lastRead{};   // kNever until read
  std::array<Micros, Cells::kMost> lastAsked{};  // kNever until asked
  std::array<bool, Cells::kMost> polled{};
  std::array<int, Cells::kMost> misses{};

  std::array<LaneRun, kMostLanes> lanes{};

  Micros nextLatest = 0;                  // four-channel: the next periodic-frame look
  std::array<Micros, 4> latestStamp{};    // the stamp of each channel's last frame taken

  std::size_t nextInput = 0;  // board: the next input this round
  Conversion conversion;
};

}  // namespace OrvexLib
