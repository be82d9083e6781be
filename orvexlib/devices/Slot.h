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

// How much a reading matters when the bus budget spaces polls out.
enum class Priority : std::uint8_t { Fast = 1, Normal = 2, Slow = 3 };

struct Slot {
  std::atomic<std::int32_t> handle{0};  // 0 while closed
  HealthCell health;
  // What commands (callers' threads) add to the health: their failed sends.
  std::atomic<std::uint32_t> commandFailures{0};
  std::atomic<std::int32_t> commandStatus{0};
  std::array<std::atomic<double>, 4> distancePerTick{};  // per channel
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
