// The controller models, one row each: everything a driver, the device API
// or a simulated controller needs to know of a model beyond the messages
// themselves (Catalogue.h, Messages.h). Code that differs by model looks its
// row up or iterates the rows; a switch over Model names every model, so
// that a new row fails to build where it is not handled.
//
// Adding a model: a Model enumerator, its row in kModels (in the same
// order), its code in the ModelCode values of orvex.dbc and any message of
// its own there; the checks at the end of this file say what a row must hold.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"

namespace Orvex {

enum class Model : std::uint8_t { Quad, Small };
inline constexpr std::size_t kModelCount = 2;

// What a controller measures.
enum class Quantity : std::uint8_t { Current, Speed, Temperature, EncoderTicks };
inline constexpr std::size_t kQuantityCount = 4;

// How a reading's reply reads: each names one reader of Messages.h.
enum class Decoding : std::uint8_t { QuadCurrent, SmallCurrent, Temperature, SpeedRpm, EncoderCount };

// No request: a reading the controller sends by itself.
inline constexpr std::uint32_t kNoRequest = 0xFFFFFFFF;

using Reader = double (*)(const Frame&);

constexpr double encoderTicks(const Frame& frame) { return encoderCount(frame); }

constexpr Reader readerOf(Decoding decoding) {
  switch (decoding) {
    case Decoding::QuadCurrent: return quadCurrent;
    case Decoding::SmallCurrent: return smallCurrent;
    case Decoding::Temperature: return temperature;
    case Decoding::SpeedRpm: return speedRpm;
    case Decoding::EncoderCount: return encoderTicks;
  }
  return nullptr;
}

constexpr double decode(Decoding decoding, const Frame& frame) { return readerOf(decoding)(frame); }

// The reply whose signals the reader reads (the periodic encoder frames
// share the count reply's layout: Messages.h).
constexpr std::uint32_t replyReadBy(Decoding decoding) {
  switch (decoding) {
    case Decoding::QuadCurrent:
    case Decoding::SmallCurrent: return Api::currentReply;
    case Decoding::Temperature: return Api::temperatureReply;
    case Decoding::SpeedRpm: return Api::speedReply;
    case Decoding::EncoderCount: return Api::encoderCountReply;
  }
  return kNoRequest;
}

// Every periodic frame of the file comes this often.
inline constexpr std::chrono::milliseconds kPeriodicFramePeriod{20};

// One reading a model answers. A reading asked for is a request (API
// `request`, the channel in MotorIndex where it has one) answered by one
// reply (`reply`). A periodic one comes every kPeriodicFramePeriod, channel
// c's at API `reply` + c.
struct Reading {
  Quantity quantity;
  bool perChannel;  // one per channel, or one for the controller
  std::uint32_t request;
  std::uint32_t reply;
  Decoding decoding;

  constexpr bool periodic() const { return request == kNoRequest; }
};

// A closed range of whole numbers.
struct Range {
  std::int32_t lowest;
  std::int32_t highest;

  constexpr bool holds(std::int32_t value) const { return value >= lowest && value <= highest; }
};

struct ModelRow {
  Model model;
  std::string_view name;          // of its classes and its simulated device: "OrvexQuad"
  std::string_view hardwareName;  // in the hardware text: "Orvex Quad"
  const char* description;        // in the device API's lines: "four-channel controller"
  std::uint8_t code;              // what its hardware reply carries
  int channels;
  Range deviceNumbers;
  Range frequencies;  // hertz, ConfigureFrequency's
  std::chrono::milliseconds pause;  // from a request to its reply on the bus
  std::span<const Reading> readings;
  // Whether its hardware text names this model when the reply's code is no
  // model's (or no reply came); "No Hardware Found!" otherwise.
  bool namesItselfForUnknownCode;
};

namespace Rows {

constexpr Range kDeviceNumbers{1, 63};
constexpr Range kFrequencies{0, 20000};

inline constexpr Reading kQuadReadings[] = {
    {Quantity::Current, true, Api::currentQuery, Api::currentReply, Decoding::QuadCurrent},
    {Quantity::Speed, true, Api::speedQuery, Api::speedReply, Decoding::SpeedRpm},
    {Quantity::Temperature, false, Api::temperatureQuery, Api::temperatureReply,
     Decoding::Temperature},
    {Quantity::EncoderTicks, true, kNoRequest, Api::encoderPeriodic0, Decoding::EncoderCount},
};

inline constexpr Reading kSmallReadings[] = {
    {Quantity::Current, true, Api::currentQuery, Api::currentReply, Decoding::SmallCurrent},
    {Quantity::EncoderTicks, false, Api::encoderCountQuery, Api::encoderCountReply,
     Decoding::EncoderCount},
};

}  // namespace Rows

inline constexpr std::array<ModelRow, kModelCount> kModels{{
    {Model::Quad, "OrvexQuad", "Orvex Quad", "four-channel controller", kQuadModelCode, 4,
     Rows::kDeviceNumbers, Rows::kFrequencies, std::chrono::milliseconds{10}, Rows::kQuadReadings,
     false},
    {Model::Small, "OrvexSmall", "Orvex Small", "single-channel controller", kSmallModelCode, 1,
     Rows::kDeviceNumbers, Rows::kFrequencies, std::chrono::milliseconds{100},
     Rows::kSmallReadings, true},
}};

constexpr const ModelRow& rowOf(Model model) { return kModels[static_cast<std::size_t>(model)]; }

// The row whose code `code` is, or null.
constexpr const ModelRow* rowWithCode(std::uint8_t code) {
  for (const ModelRow& row : kModels) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// The reading of `quantity` a model answers, or null.
constexpr const Reading* readingOf(const ModelRow& row, Quantity quantity) {
  for (const Reading& reading : row.readings) {
    if (reading.quantity == quantity) return &reading;
  }
  return nullptr;
}

// The reading a model answers to request API `request`, or null.
constexpr const Reading* readingAskedBy(const ModelRow& row, std::uint32_t request) {
  for (const Reading& reading : row.readings) {
    if (!reading.periodic() && reading.request == request) return &reading;
  }
  return nullptr;
}

// The model's periodic reading, or null: at most one (checked below).
constexpr const Reading* periodicReading(const ModelRow& row) {
  for (const Reading& reading : row.readings) {
    if (reading.periodic()) return &reading;
  }
  return nullptr;
}

// The cells of a reading: one per channel, or one.
constexpr int cellsOf(const ModelRow& row, const Reading& reading) {
  return reading.perChannel ? row.channels : 1;
}

// Whether `text` ends with `range` as the error texts write it ("[1;63]"),
// and every model's `range` of its row is that one: the texts are one for all.
constexpr bool endsWithEveryRange(std::string_view text, Range ModelRow::*range) {
  const auto write = [](std::int32_t value, char* end) {
    const bool negative = value < 0;
    auto magnitude = static_cast<std::uint32_t>(negative ? -static_cast<std::int64_t>(value) : value);
    do {
      *--end = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--end = '-';
    return end;
  };
  for (const ModelRow& row : kModels) {
    char written[32] = {};
    char* end = written + sizeof written - 1;
    *--end = ']';
    end = write((row.*range).highest, end);
    *--end = ';';
    end = write((row.*range).lowest, end);
    *--end = '[';
    if (!text.ends_with(std::string_view(end))) return false;
  }
  return true;
}

// The most channels of any model.
constexpr int mostChannels() {
  int most = 0;
  for (const ModelRow& row : kModels) most = row.channels > most ? row.channels : most;
  return most;
}
inline constexpr int kMostChannels = mostChannels();

// ---- What the code relies on of the rows ---------------------------------

namespace ModelChecks {

constexpr bool rowsInOrderWithDistinctCodes() {
  for (std::size_t i = 0; i < kModels.size(); ++i) {
    if (static_cast<std::size_t>(kModels[i].model) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kModels[i].code == kModels[j].code) return false;
    }
  }
  return true;
}

// A reading asked for is answered by its request's API number + 1, which
// its reader reads; a periodic one is an encoder count whose channels'
// frames are all in the file; one reading of each quantity, one periodic at
// most.
constexpr bool readingsAreSound(const ModelRow& row) {
  int periodic = 0;
  for (const Reading& reading : row.readings) {
    if (readingOf(row, reading.quantity) != &reading) return false;
    if (reading.periodic()) {
      ++periodic;
      if (reading.decoding != Decoding::EncoderCount) return false;
      if (reading.reply < Api::encoderPeriodic0 ||
          reading.reply + static_cast<std::uint32_t>(cellsOf(row, reading)) - 1 > Api::encoderPeriodic3) {
        return false;
      }
    } else if (reading.reply != reading.request + 1 || replyReadBy(reading.decoding) != reading.reply) {
      return false;
    }
  }
  return periodic <= 1;
}

constexpr bool everyRowIsSound() {
  for (const ModelRow& row : kModels) {
    if (!readingsAreSound(row)) return false;
    // A channel is a MotorIndex, a signed byte; a device number fits the identifier.
    if (row.channels < 1 || row.channels > 127) return false;
    if (row.deviceNumbers.lowest < 0 || row.deviceNumbers.highest > kHighestIdentifierDevice) return false;
    if (row.pause.count() <= 0) return false;
  }
  return true;
}

}  // namespace ModelChecks

// The counts name every enumerator: a new one needs its count raised too.
static_assert(static_cast<std::size_t>(Model::Small) + 1 == kModelCount);
static_assert(static_cast<std::size_t>(Quantity::EncoderTicks) + 1 == kQuantityCount);
static_assert(ModelChecks::rowsInOrderWithDistinctCodes(),
              "Models.h: the rows are not in the order of Model, or two share a code");
static_assert(ModelChecks::everyRowIsSound(), "Models.h: a row breaks a rule the code relies on");

}  // namespace Orvex
