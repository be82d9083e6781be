// Which cell of which open device a (handle, reading, index) names, and how
// its value reads out.
#pragma once

#include <cstdint>

#include "orvex/OrvexLib.h"
#include "orvexlib/devices/Slot.h"

namespace OrvexLib {

enum class ReadOut : std::uint8_t { Plain, Distance, Volts };

struct Resolved {
  Slot* slot;
  int cell;
  int index;
  ReadOut readOut;
};

// ORVEXLIB_OK, ORVEXLIB_ERROR_HANDLE or ORVEXLIB_ERROR_READING.
OrvexLib_Status resolve(OrvexLib_Handle handle, std::int32_t reading, std::int32_t index,
                        Resolved& resolved);
// The same for a text (ORVEXLIB_TEXT_*) of a controller.
OrvexLib_Status resolveText(OrvexLib_Handle handle, std::int32_t text, Resolved& resolved);

// The cell's sample as the reading reads: ticks times the channel's factor,
// the board's code in volts.
Sample readOut(const Resolved& resolved, const Sample& sample);
// Writes a sample into the caller's struct.
void copyOut(const Sample& from, OrvexLib_Sample& to);

// Writes a text reading (words of its cell) in its format; the bytes needed
// with the NUL, whether they fit or not.
std::int32_t formatText(Kind kind, std::int32_t text, const Words& words, bool received,
                        char* buffer, std::int32_t bufferBytes);

}  // namespace OrvexLib
