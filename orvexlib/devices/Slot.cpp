#include "orvexlib/devices/Slot.h"

namespace OrvexLib {
namespace {

// Constant-initialised and trivially destructible: usable at any point of
// the process's life, its exit included.
constinit Slot slots[kSlots];
std::atomic<std::uint32_t> generations{0};

constexpr std::uint32_t kGenerations = 1u << 23;  // a handle stays positive

}  // namespace

Slot& slotAt(int index) { return slots[index]; }

std::int32_t newHandle(int index) {
  std::uint32_t generation = generations.fetch_add(1, std::memory_order_relaxed) % kGenerations;
  if (generation == 0) generation = generations.fetch_add(1, std::memory_order_relaxed) % kGenerations;
  if (generation == 0) generation = 1;
  return static_cast<std::int32_t>((generation << 8) | static_cast<std::uint32_t>(index));
}

}  // namespace OrvexLib
