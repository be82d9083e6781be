// Where an open device lives: one slot per possible device, in a table that
// exists for the whole process (so that a reader racing a close never reads
// freed memory), found from a handle with two atomic loads.
//
// A slot's index says the kind and the device (kind x 64 + device number, or
// + I2C port for the board). A handle is a number of its own, counted up
// from 1 by every open and never given twice in 2^31 - 1 opens: a closed
// handle never names a device opened later (Handles.cpp).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "orvexlib/devices/Cell.h"
#include "orvexlib/devices/Health.h"
#include "orvexlib/devices/Kind.h"

namespace OrvexLib {

constexpr int kSlotsPerKind = 64;
constexpr int kSlots = kKinds * kSlotsPerKind;

// The cells of each kind, by position in Slot::cells. A controller's are
// its row's readings in the row's order (one per channel, or one), then its
// three texts: firmware, hardware, serial.
namespace Cells {

constexpr int kTexts = 3;

// The first cell of the reading of `quantity` of a controller, or -1.
constexpr int readingCell(Kind kind, Orvex::Quantity quantity) {
  int cell = 0;
  for (const Orvex::Reading& reading : rowOf(kind).readings) {
    if (reading.quantity == quantity) return cell;
    cell += Orvex::cellsOf(rowOf(kind), reading);
  }
  return -1;
}

// A controller's first text cell: after its readings.
constexpr int textCell(Kind kind) {
  int cell = 0;
  for (const Orvex::Reading& reading : rowOf(kind).readings) cell += Orvex::cellsOf(rowOf(kind), reading);
  return cell;
}

// The cells a kind fills.
constexpr int cellsOf(Kind kind) {
  return isController(kind) ? textCell(kind) + kTexts : kBoardInputs;
}

// Board: the raw value of each input.
constexpr int kBoardRaw = 0;

// The most of any kind.
constexpr int most() {
  int most = 0;
  for (int kind = 0; kind < kKinds; ++kind) {
    most = cellsOf(static_cast<Kind>(kind)) > most ? cellsOf(static_cast<Kind>(kind)) : most;
  }
  return most;
}
constexpr int kMost = most();

// The cells of the models as the tests name them.
constexpr int kQuadCurrent = readingCell(Kind::Quad, Orvex::Quantity::Current);  // one per channel
constexpr int kQuadSpeed = readingCell(Kind::Quad, Orvex::Quantity::Speed);
constexpr int kQuadTemperature = readingCell(Kind::Quad, Orvex::Quantity::Temperature);
constexpr int kQuadTicks = readingCell(Kind::Quad, Orvex::Quantity::EncoderTicks);
constexpr int kQuadTexts = textCell(Kind::Quad);
constexpr int kSmallCurrent = readingCell(Kind::Small, Orvex::Quantity::Current);
constexpr int kSmallTicks = readingCell(Kind::Small, Orvex::Quantity::EncoderTicks);
constexpr int kSmallTexts = textCell(Kind::Small);

}  // namespace Cells

// How much a reading matters when the bus budget spaces polls out.
enum class Priority : std::uint8_t { Fast = 1, Normal = 2, Slow = 3 };

struct Slot {
  std::atomic<std::int32_t> handle{0};  // 0 while closed
  HealthCell health;
  // What commands (callers' threads) add to the health: their failed sends.
  std::atomic<std::uint32_t> commandFailures{0};
  std::atomic<std::int32_t> commandStatus{0};
  std::array<std::atomic<double>, Orvex::kMostChannels> distancePerTick{};  // per channel
  std::atomic<double> referenceVolts{0.0};               // the board's
  std::array<std::atomic<Priority>, Cells::kMost> priority{};
  std::array<Cell, Cells::kMost> cells;
};

constexpr int slotIndex(Kind kind, int number) {
  return static_cast<int>(kind) * kSlotsPerKind + number;
}
constexpr Kind kindOf(int index) { return static_cast<Kind>(index / kSlotsPerKind); }
constexpr int numberOf(int index) { return index % kSlotsPerKind; }

// The table of every slot.
Slot& slotAt(int index);

// The slot index a handle names while its device is open, or -1.
int indexOf(std::int32_t handle);

// The slot of an open device's handle, or null.
inline Slot* find(std::int32_t handle) {
  const int index = indexOf(handle);
  if (index < 0) return nullptr;
  Slot& slot = slotAt(index);
  return slot.handle.load(std::memory_order_acquire) == handle ? &slot : nullptr;
}

// Whether the handle still names its device after a read of its cells (a
// close and a new open may have come between); the cells' acquire loads
// keep this look after them.
inline bool stillOpen(const Slot& slot, std::int32_t handle) {
  return slot.handle.load(std::memory_order_acquire) == handle;
}

// A new handle for the slot, named by indexOf() until forgetHandle(); call
// both under the lock that serialises opens and closes.
std::int32_t newHandle(int index);
void forgetHandle(std::int32_t handle);

// For the tests: the next handle counted (1 to 2^31 - 1).
void setNextHandle(std::int32_t next);

}  // namespace OrvexLib
