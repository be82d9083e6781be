// What the bus thread polls on each kind of controller: each reading's
// request, the replies that answer it and how they read, grouped in lanes
// by reply identifier. One exchange of a lane is outstanding at a time;
// lanes run side by side.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "orvexlib/devices/Cell.h"
#include "orvexlib/devices/Kind.h"
#include "protocol/Messages.h"

namespace OrvexLib {

enum class Decoding : std::uint8_t {
  QuadCurrent,
  SmallCurrent,
  Temperature,
  SpeedRpm,
  EncoderCount,
  Firmware,
  Hardware,
  Serial,
};

// One polled reading: the cell it fills, its request (API number and the
// motor in byte 0) and its replies (one, or three for the serial number).
// A slow poll (a text, which does not change) is asked once a second at
// most, not every round.
struct Poll {
  int cell;
  std::uint32_t request;
  signed char motor;
  std::array<std::uint32_t, 3> replies;
  int replyCount;
  Decoding decoding;
  bool slow = false;
};

constexpr Micros kSlowPollPeriod = 1000 * kMicrosPerMs;

// The polls that share their reply identifiers.
using Lane = std::span<const Poll>;

// The lanes of a controller model (none for the board).
std::span<const Lane> lanesOf(Kind kind);
constexpr std::size_t kMostLanes = 6;

// The request frame of a poll.
inline Orvex::Frame requestOf(const Poll& poll) { return Orvex::motorFrame(poll.motor); }

// The bytes a reply must carry for its decoding.
std::uint8_t bytesNeeded(Decoding decoding);

// The frames an exchange of the poll puts on the bus: its request and replies.
inline int framesOf(const Poll& poll) { return 1 + poll.replyCount; }

// What the replies of a poll read: a value, or a text's words.
void decode(Decoding decoding, const std::array<Orvex::Frame, 3>& replies, double& value,
            Words& words);

// The four-channel controller's periodic encoder frames: the API number of
// channel `channel`'s, and its cell.
std::uint32_t encoderFrameOf(int channel);
int encoderCellOf(int channel);

}  // namespace OrvexLib
