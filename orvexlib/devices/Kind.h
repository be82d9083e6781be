// The kinds of device the library opens: a controller of each model of
// protocol/Models.h, in its order, then the board; and what each has:
// channels, inputs, the pause of its exchanges and the frames it sends of
// its own, all from the model's row.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "orvexlib/devices/Micros.h"
#include "protocol/Ads1015.h"
#include "protocol/Models.h"

namespace OrvexLib {

// A controller kind is its model's number; a model without a name here is
// opened as kindOf(model).
enum class Kind : std::uint8_t {
  Quad = static_cast<std::uint8_t>(Orvex::Model::Quad),
  Small = static_cast<std::uint8_t>(Orvex::Model::Small),
  Board = Orvex::kModelCount,  // after every model
};
inline constexpr int kKinds = static_cast<int>(Kind::Board) + 1;

constexpr bool isController(Kind kind) { return kind != Kind::Board; }
constexpr Kind kindOf(Orvex::Model model) { return static_cast<Kind>(model); }
// The row of a controller kind.
constexpr const Orvex::ModelRow& rowOf(Kind kind) {
  return Orvex::rowOf(static_cast<Orvex::Model>(kind));
}

// Motor channels of a controller (the board has none).
constexpr int channels(Kind kind) { return isController(kind) ? rowOf(kind).channels : 0; }

// The board's analog inputs.
constexpr int kBoardInputs = static_cast<int>(Ads1015::kInputs);

// Between a request and the read of its reply, as each model needs it.
constexpr Micros pauseOf(Kind kind) {
  return std::chrono::duration_cast<std::chrono::microseconds>(rowOf(kind).pause).count();
}

// How a device is named in the lines the bus thread writes.
constexpr const char* nameOf(Kind kind) {
  return isController(kind) ? rowOf(kind).description : "sensor board on I2C port";
}

}  // namespace OrvexLib
