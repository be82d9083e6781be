// Handles: numbers counted up from 1, each found in one look. A handle's
// entry in a table of 1024 is its low 10 bits; a number whose entry holds a
// device still open is skipped, so an entry holds one open device at most
// and a lookup never searches. At most kSlots numbers in a row are skipped.
#include <cstdint>

#include "orvexlib/devices/Slot.h"

namespace OrvexLib {
namespace {

constexpr std::uint32_t kEntries = 1024;
static_assert(kEntries > kSlots);
constexpr std::int32_t kLastHandle = 0x7FFFFFFF;

// An entry: the handle in the low 32 bits, its slot index above; 0 when free.
constinit std::atomic<std::uint64_t> entries[kEntries]{};
constinit std::int32_t nextHandle = 1;  // under the opens' lock

std::atomic<std::uint64_t>& entryOf(std::int32_t handle) {
  return entries[static_cast<std::uint32_t>(handle) % kEntries];
}

std::int32_t handleIn(std::uint64_t entry) { return static_cast<std::int32_t>(entry & 0xFFFFFFFFu); }

std::int32_t countOn(std::int32_t handle) { return handle == kLastHandle ? 1 : handle + 1; }

}  // namespace

int indexOf(std::int32_t handle) {
  if (handle <= 0) return -1;
  const std::uint64_t entry = entryOf(handle).load(std::memory_order_acquire);
  return handleIn(entry) == handle ? static_cast<int>(entry >> 32) : -1;
}

std::int32_t newHandle(int index) {
  while (entryOf(nextHandle).load(std::memory_order_relaxed) != 0) nextHandle = countOn(nextHandle);
  const std::int32_t handle = nextHandle;
  nextHandle = countOn(handle);
  entryOf(handle).store(static_cast<std::uint64_t>(index) << 32 | static_cast<std::uint32_t>(handle),
                        std::memory_order_release);
  return handle;
}

void forgetHandle(std::int32_t handle) {
  if (indexOf(handle) >= 0) entryOf(handle).store(0, std::memory_order_release);
}

void setNextHandle(std::int32_t next) { nextHandle = next; }

}  // namespace OrvexLib
