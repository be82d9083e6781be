/*
 * Turns a handle, a reading number and an index into a slot and a cell number, and scales the
 * sample taken from that cell. resolve() first finds the slot, then picks the cell: for a
 * controller from a table built at compile time out of the model rows, for a board from a fixed
 * run of inputs. The scaling is chosen in the same pass and carried in Resolved, so readOut()
 * needs no second look at the reading number. Nothing here locks or keeps a device open, so
 * callers check the handle again after copying the cell.
 */
#include "orvexlib/api/Resolve.h"

#include <array>

#include "protocol/Ads1015.h"

namespace OrvexLib {
namespace {

// The reference voltage reads as the code of the full scale.
constexpr double kReferencePerCode = 1.0 / Ads1015::kFullScaleCode;

bool channel(std::int32_t index, int count) { return index >= 0 && index < count; }

// The quantity a controller's reading names; false for none.
bool quantityOf(std::int32_t reading, Orvex::Quantity& quantity, ReadOut& readOut) {
  switch (reading) {
    case ORVEXLIB_READING_CURRENT_AMPS: quantity = Orvex::Quantity::Current; return true;
    case ORVEXLIB_READING_SPEED_RPM: quantity = Orvex::Quantity::Speed; return true;
    case ORVEXLIB_READING_TEMPERATURE_CELSIUS: quantity = Orvex::Quantity::Temperature; return true;
    // Distance and ticks share one cell; only the read-out differs, hence the fall-through.
    case ORVEXLIB_READING_ENCODER_DISTANCE: readOut = ReadOut::Distance; [[fallthrough]];
    case ORVEXLIB_READING_ENCODER_TICKS: quantity = Orvex::Quantity::EncoderTicks; return true;
    default: return false;
  }
}

// Where each quantity's cells are on each model, worked out once from the
// rows (a read takes no longer than a switch): none where it has none.
struct CellRun {
  // A quantity missing from a model's row keeps these defaults: the count of 0 refuses every
  // index, so the -1 is not added to anything.
  int first = -1;
  int count = 0;
};
using QuantityCells = std::array<CellRun, Orvex::kQuantityCount>;

constexpr std::array<QuantityCells, Orvex::kModelCount> kQuantityCells = [] {
  std::array<QuantityCells, Orvex::kModelCount> each{};
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    for (const Orvex::Reading& reading : row.readings) {
      each[static_cast<std::size_t>(row.model)][static_cast<std::size_t>(reading.quantity)] = {
          Cells::readingCell(kindOf(row.model), reading.quantity), Orvex::cellsOf(row, reading)};
    }
  }
  return each;
}();

// The cell of a reading of a controller, as its row has it, or -1.
int controllerCellOf(Kind kind, std::int32_t reading, std::int32_t index, ReadOut& readOut) {
  Orvex::Quantity quantity{};
  if (!quantityOf(reading, quantity, readOut)) return -1;
  // The table is filled by Model but looked up by Kind, so a controller's kind must have the same
  // number as its model.
  const CellRun& cells =
      kQuantityCells[static_cast<std::size_t>(kind)][static_cast<std::size_t>(quantity)];
  // With a first cell of 8 and a count of 4, index 2 gives cell 10 and index 4 gives -1.
  return channel(index, cells.count) ? cells.first + index : -1;
}

// The cell of a reading on a kind, or -1.
int cellOf(Kind kind, std::int32_t reading, std::int32_t index, ReadOut& readOut) {
  // Set before the switches, which change it only for distance and volts.
  readOut = ReadOut::Plain;
  if (isController(kind)) return controllerCellOf(kind, reading, index, readOut);
  if (!channel(index, kBoardInputs)) return -1;
  switch (reading) {
    case ORVEXLIB_READING_INPUT_VOLTS: readOut = ReadOut::Volts; [[fallthrough]];
    case ORVEXLIB_READING_INPUT_RAW: return Cells::kBoardRaw + index;
    default: return -1;
  }
}

}  // namespace

OrvexLib_Status resolve(OrvexLib_Handle handle, std::int32_t reading, std::int32_t index,
                        Resolved& resolved) {
  Slot* slot = find(handle);
  if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
  ReadOut readOut{};
  const int cell = cellOf(kindOf(indexOf(handle)), reading, index, readOut);
  if (cell < 0) return ORVEXLIB_ERROR_READING;
  // Written only on success. The index is kept beside the cell because the distance factors are
  // stored by channel, not by cell.
  resolved = {slot, cell, index, readOut};
  return ORVEXLIB_OK;
}

OrvexLib_Status resolveText(OrvexLib_Handle handle, std::int32_t text, Resolved& resolved) {
  Slot* slot = find(handle);
  if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
  const Kind kind = kindOf(indexOf(handle));
  if (!isController(kind) || text < ORVEXLIB_TEXT_FIRMWARE || text > ORVEXLIB_TEXT_SERIAL) {
    return ORVEXLIB_ERROR_READING;
  }
  // The text cells lie in the order of the ORVEXLIB_TEXT_ constants, starting at the firmware's; a
  // new text must keep both in step.
  resolved = {slot, Cells::textCell(kind) + (text - ORVEXLIB_TEXT_FIRMWARE), 0, ReadOut::Plain};
  return ORVEXLIB_OK;
}

static_assert(sizeof(Sample) == sizeof(OrvexLib_Sample) && sizeof(OrvexLib_Sample) == 24);

void copyOut(const Sample& from, OrvexLib_Sample& to) {
  to.value = from.value;
  to.receivedMicros = from.receivedMicros;
  to.state = from.state;
  to.updates = from.updates;
}

// Only the value is scaled; the time, state and update count stay those of the cell.
Sample readOut(const Resolved& resolved, const Sample& sample) {
  Sample out = sample;
  switch (resolved.readOut) {
    case ReadOut::Plain: break;
    case ReadOut::Distance:
      out.value = sample.value * resolved.slot->distancePerTick[static_cast<std::size_t>(resolved.index)]
                                     .load(std::memory_order_relaxed);
      break;
    case ReadOut::Volts:
      // A code at half of full scale with a 5.0 V reference reads as 2.5 V.
      out.value = sample.value * resolved.slot->referenceVolts.load(std::memory_order_relaxed) *
                  kReferencePerCode;
      break;
  }
  return out;
}

}  // namespace OrvexLib
