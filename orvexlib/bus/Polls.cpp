/*
 * Builds at compile time, from each model's row, the tables of what the bus thread asks: polls
 * grouped in lanes, and where the row's periodic frames, if it has them, start and land. A
 * periodic reading gets no poll, so it is never requested. At run time the functions look these
 * tables up by kind, and decode turns the replies of a finished exchange into a value or words.
 * The tables have static storage, so the pointer to a poll that an outstanding exchange keeps
 * stays valid.
 */
#include "orvexlib/bus/Polls.h"

#include <utility>

#include "orvexlib/devices/Slot.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

namespace Api = Orvex::Api;

// Too small a bound stops the build instead of overrunning: make runs in a constant expression,
// where writing past the array is an error.
constexpr int kMostPolls = 16;

// A model's polls, each lane's in a row, and where each lane starts and ends.
struct Made {
  std::array<Poll, kMostPolls> polls{};
  // Lane l runs from laneStarts[l] up to, but not including, laneStarts[l + 1], hence one entry
  // more than there are lanes.
  std::array<std::size_t, kMostLanes + 1> laneStarts{};
  std::size_t lanes = 0;
  std::size_t count = 0;
};

constexpr Poll valuePoll(int cell, const Orvex::Reading& reading, int channel) {
  return {cell, reading.request, static_cast<signed char>(channel), {reading.reply, 0, 0}, 1,
          Content::Value, reading.decoding, Orvex::bytesOf(reading.reply)};
}

constexpr Poll textPoll(int cell, std::uint32_t request, std::uint32_t reply, Content content) {
  return {cell, request, 0, {reply, 0, 0}, 1, content, {}, Orvex::bytesOf(reply), true};
}

constexpr Poll serialPoll(int cell) {
  // The byte count of the first reply is the one required of all three.
  return {cell, Api::serialQuery, 0, {Api::serialReply1, Api::serialReply2, Api::serialReply3}, 3,
          Content::Serial, {}, Orvex::bytesOf(Api::serialReply1), true};
}

// The end of one lane is the start of the next: after a first lane of four polls, laneStarts[1] is
// 4.
constexpr void endLane(Made& made) { made.laneStarts[++made.lanes] = made.count; }

// A lane per reading asked for (a poll per cell) and per text.
constexpr Made make(Kind kind) {
  const Orvex::ModelRow& row = rowOf(kind);
  Made made;
  for (const Orvex::Reading& reading : row.readings) {
    if (reading.periodic()) continue;
    const int first = Cells::readingCell(kind, reading.quantity);
    for (int c = 0; c < Orvex::cellsOf(row, reading); ++c) {
      made.polls[made.count++] = valuePoll(first + c, reading, c);
    }
    // The channels of a reading share one reply identifier, so they must share a lane: with two of
    // their requests out at once, a reply could not be matched to its channel.
    endLane(made);
  }
  const int texts = Cells::textCell(kind);
  made.polls[made.count++] = textPoll(texts, Api::firmwareQuery, Api::firmwareReply, Content::Firmware);
  endLane(made);
  made.polls[made.count++] = textPoll(texts + 1, Api::hardwareQuery, Api::hardwareReply, Content::Hardware);
  endLane(made);
  made.polls[made.count++] = serialPoll(texts + 2);
  endLane(made);
  return made;
}

template <std::size_t M>
struct ModelLanes {
  static constexpr Made made = make(kindOf(static_cast<Orvex::Model>(M)));
  static constexpr std::array<Lane, kMostLanes> lanes = [] {
    std::array<Lane, kMostLanes> spans{};
    for (std::size_t l = 0; l < made.lanes; ++l) {
      spans[l] = Lane(made.polls.data() + made.laneStarts[l], made.laneStarts[l + 1] - made.laneStarts[l]);
    }
    return spans;
  }();
  static constexpr std::span<const Lane> used{lanes.data(), made.lanes};
};

template <std::size_t... M>
constexpr std::array<std::span<const Lane>, Orvex::kModelCount> lanesOfEach(std::index_sequence<M...>) {
  return {ModelLanes<M>::used...};
}

// Entries stand in the order of the models' values, while lanesOf indexes by kind: a controller's
// kind must have the same value as its model.
constexpr auto kLanes = lanesOfEach(std::make_index_sequence<Orvex::kModelCount>());

// A model's periodic frames, worked out once: none where it sends none.
struct Periodic {
  int channels = 0;
  std::uint32_t firstFrame = 0;
  int firstCell = 0;
  std::uint8_t bytes = 0;
  Orvex::Decoding decoding{};
};

constexpr std::array<Periodic, Orvex::kModelCount> kPeriodic = [] {
  std::array<Periodic, Orvex::kModelCount> each{};
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    const Orvex::Reading* reading = Orvex::periodicReading(row);
    if (reading == nullptr) continue;
    const Kind kind = kindOf(row.model);
    each[static_cast<std::size_t>(row.model)] = {Orvex::cellsOf(row, *reading), reading->reply,
                                                 Cells::readingCell(kind, reading->quantity),
                                                 Orvex::bytesOf(reading->reply), reading->decoding};
  }
  return each;
}();

// The table has entries for controller models only, so the kind must be one. Of the functions
// below, only periodicChannels and hasPeriodic check this; the others rely on a caller that has
// found a channel first.
const Periodic& periodicOf(Kind kind) { return kPeriodic[static_cast<std::size_t>(kind)]; }

}  // namespace

std::span<const Lane> lanesOf(Kind kind) {
  return isController(kind) ? kLanes[static_cast<std::size_t>(kind)] : std::span<const Lane>{};
}

void decode(const Poll& poll, const std::array<Orvex::Frame, 3>& replies, double& value,
            Words& words) {
  const Orvex::Frame& reply = replies[0];
  // Both outputs are cleared first, so a value comes with zero words and a text with a zero value.
  value = 0.0;
  words = {};
  switch (poll.content) {
    case Content::Value: value = Orvex::decode(poll.decoding, reply); break;
    case Content::Firmware: {
      const Orvex::Firmware firmware = Orvex::firmware(reply);
      words = {firmware.major, firmware.minor, firmware.patch};
      break;
    }
    case Content::Hardware: {
      const Orvex::Hardware hardware = Orvex::hardware(reply);
      words = {hardware.model, hardware.version, 0};
      break;
    }
    case Content::Serial:
      words = {Orvex::serialWord(replies[0]), Orvex::serialWord(replies[1]),
               Orvex::serialWord(replies[2])};
      break;
  }
}

bool hasPeriodic(Kind kind) { return periodicChannels(kind) > 0; }

int periodicChannels(Kind kind) { return isController(kind) ? periodicOf(kind).channels : 0; }

std::uint32_t periodicFrameOf(Kind kind, int channel) {
  // Counts on consecutive API numbers: channel 2 is read from firstFrame + 2.
  return periodicOf(kind).firstFrame + static_cast<std::uint32_t>(channel);
}

int periodicCellOf(Kind kind, int channel) { return periodicOf(kind).firstCell + channel; }

std::uint8_t periodicBytes(Kind kind) { return periodicOf(kind).bytes; }

double periodicValue(Kind kind, const Orvex::Frame& frame) {
  return Orvex::decode(periodicOf(kind).decoding, frame);
}

}  // namespace OrvexLib
