#include "orvexlib/devices/Slot.h"

namespace OrvexLib {
namespace {

// Constant-initialised and trivially destructible: usable at any point of
// the process's life, its exit included.
constinit Slot slots[kSlots];

}  // namespace

Slot& slotAt(int index) { return slots[index]; }

}  // namespace OrvexLib
