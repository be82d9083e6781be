// Where an open device lives: one slot per possible device, in a table that
// exists for the whole process (so that a reader racing a close never reads
// freed memory), found from a handle with one atomic load.
//
// A handle is generation << 8 | slot index: the index says the kind and the
// device (kind x 64 + device number, or + I2C port for the board), the
// generation tells apart the openings of one slot.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "orvexlib/devices/Cell.h"
#include "orvexlib/devices/Kind.h"

namespace OrvexLib {

constexpr int kSlotsPerKind = 64;
constexpr int kSlots = 3 * kSlotsPerKind;

// The cells of each kind, by position in Slot::cells.
namespace Cells {
// Four-channel controller.
constexpr int kQuadCurrent = 0;       // 0-3, one per channel
constexpr int kQuadSpeed = 4;         // 4-7
constexpr int kQuadTemperature = 8;
constexpr int kQuadTicks = 9;         // 9-12
constexpr int kQuadTexts = 13;        // firmware, hardware, serial
// Single-channel controller.
constexpr int kSmallCurrent = 0;
constexpr int kSmallTicks = 1;
constexpr int kSmallTexts = 2;
// Board: the raw value of each input.
constexpr int kBoardRaw = 0;          // 0-3
constexpr int kMost = 16;
}  // namespace Cells

struct Slot {
  std::atomic<std::int32_t> handle{0};  // 0 while closed
  std::atomic<bool> answering{true};
  std::array<std::atomic<double>, 4> distancePerTick{};  // per channel
  std::atomic<double> referenceVolts{0.0};               // the board's
  std::array<Cell, Cells::kMost> cells;
};

constexpr int slotIndex(Kind kind, int number) {
  return static_cast<int>(kind) * kSlotsPerKind + number;
}
constexpr Kind kindOf(int index) { return static_cast<Kind>(index / kSlotsPerKind); }
constexpr int numberOf(int index) { return index % kSlotsPerKind; }
constexpr int indexOf(std::int32_t handle) { return static_cast<int>(handle & 0xFF); }

// The table of every slot.
Slot& slotAt(int index);

// The slot of an open device's handle, or null.
inline Slot* find(std::int32_t handle) {
  if (handle <= 0 || indexOf(handle) >= kSlots) return nullptr;
  Slot& slot = slotAt(indexOf(handle));
  return slot.handle.load(std::memory_order_acquire) == handle ? &slot : nullptr;
}

// Whether the handle still names its device after a read of its cells (a
// close and a new open may have come between); the cells' acquire loads
// keep this look after them.
inline bool stillOpen(const Slot& slot, std::int32_t handle) {
  return slot.handle.load(std::memory_order_acquire) == handle;
}

// A new handle for the slot: a generation not used by the last one.
std::int32_t newHandle(int index);

}  // namespace OrvexLib
