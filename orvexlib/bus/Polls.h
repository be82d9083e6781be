// What the bus thread polls on each kind of controller: each reading's
// request, the replies that answer it and how they read, grouped in lanes
// by reply identifier, all made from the model's row (protocol/Models.h).
// One exchange of a lane is outstanding at a time; lanes run side by side.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "orvexlib/devices/Cell.h"
#include "orvexlib/devices/Kind.h"
#include "protocol/Messages.h"
#include "protocol/Models.h"

namespace OrvexLib {

// What a poll's replies read: a value (by its decoding), or a text's words.
enum class Content : std::uint8_t { Value, Firmware, Hardware, Serial };

// One polled reading: the cell it fills, its request (API number and the
// motor in byte 0) and its replies (one, or three for the serial number),
// the bytes each must carry. A slow poll (a text, which does not change) is
// asked once a second at most, not every round.
struct Poll {
  int cell;
  std::uint32_t request;
  signed char motor;
  std::array<std::uint32_t, 3> replies;
  int replyCount;
  Content content;
  Orvex::Decoding decoding;  // of a value
  std::uint8_t bytes;
  bool slow = false;
};

constexpr Micros kSlowPollPeriod = 1000 * kMicrosPerMs;

// The polls that share their reply identifiers.
using Lane = std::span<const Poll>;

// The lanes of a controller model (none for the board): its readings asked
// for, in its row's order, then its texts.
std::span<const Lane> lanesOf(Kind kind);
constexpr std::size_t kMostLanes = 6;

// The request frame of a poll.
inline Orvex::Frame requestOf(const Poll& poll) { return Orvex::motorFrame(poll.motor); }

// The frames an exchange of the poll puts on the bus: its request and replies.
inline int framesOf(const Poll& poll) { return 1 + poll.replyCount; }

// What the replies of a poll read: a value, or a text's words.
void decode(const Poll& poll, const std::array<Orvex::Frame, 3>& replies, double& value,
            Words& words);

// A controller's periodic frames (those of its row's periodic reading, if
// any): whether it has them, channel `channel`'s API number and cell, the
// bytes each must carry and how it reads.
bool hasPeriodic(Kind kind);
int periodicChannels(Kind kind);
std::uint32_t periodicFrameOf(Kind kind, int channel);
int periodicCellOf(Kind kind, int channel);
std::uint8_t periodicBytes(Kind kind);
double periodicValue(Kind kind, const Orvex::Frame& frame);

}  // namespace OrvexLib
