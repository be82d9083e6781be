// The readings: copies of what the bus thread received last, taken without
// a lock, never waiting and never sending.
#include <cmath>
#include <limits>

#include "orvex/OrvexLib.h"
#include "orvexlib/api/Resolve.h"
#include "orvexlib/link/Clock.h"

namespace OrvexLib {
namespace {

// Reads the cell (marking it read) and checks that the device stayed open;
// its state judged now when `judged` (a value alone needs no clock).
OrvexLib_Status take(OrvexLib_Handle handle, std::int32_t reading, std::int32_t index,
                     Sample& sample, bool judged = true) {
  Resolved resolved{};
  if (const OrvexLib_Status status = resolve(handle, reading, index, resolved); status != ORVEXLIB_OK) {
    return status;
  }
  Cell& cell = resolved.slot->cells[static_cast<std::size_t>(resolved.cell)];
  cell.markRead();
  sample = readOut(resolved, judged ? cell.readAt(readingMicros()) : cell.read());
  return stillOpen(*resolved.slot, handle) ? ORVEXLIB_OK : ORVEXLIB_ERROR_HANDLE;
}

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

// The reads are flattened (every step inlined: resolve, the cell's copy, the
// read-out): a robot loop makes dozens a cycle, and a Java read adds a JNI
// call to each; flattened, one costs a third of the time.

extern "C" [[gnu::flatten]] OrvexLib_Status OrvexLib_read(OrvexLib_Handle handle, int32_t reading,
                                                          int32_t index, OrvexLib_Sample* sample) {
  if (sample == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  Sample taken{};
  const OrvexLib_Status status = take(handle, reading, index, taken);
  if (status == ORVEXLIB_OK) copyOut(taken, *sample);
  return status;
}

extern "C" [[gnu::flatten]] double OrvexLib_readValue(OrvexLib_Handle handle, int32_t reading,
                                                      int32_t index) {
  Sample taken{};
  return take(handle, reading, index, taken, false) == ORVEXLIB_OK
             ? taken.value
             : std::numeric_limits<double>::quiet_NaN();
}

extern "C" [[gnu::flatten]] int64_t OrvexLib_readReceivedMicros(OrvexLib_Handle handle,
                                                                int32_t reading, int32_t index) {
  Sample taken{};
  const OrvexLib_Status status = take(handle, reading, index, taken, false);
  return status == ORVEXLIB_OK ? taken.receivedMicros : status;
}

extern "C" [[gnu::flatten]] int32_t OrvexLib_readState(OrvexLib_Handle handle, int32_t reading,
                                                       int32_t index) {
  Sample taken{};
  const OrvexLib_Status status = take(handle, reading, index, taken);
  return status == ORVEXLIB_OK ? taken.state : status;
}

extern "C" OrvexLib_Status OrvexLib_readText(OrvexLib_Handle handle, int32_t text, char* buffer,
                                             int32_t bufferBytes, OrvexLib_Sample* sample) {
  if (buffer == nullptr || bufferBytes < 1) return ORVEXLIB_ERROR_ARGUMENT;
  Resolved resolved{};
  if (const OrvexLib_Status status = resolveText(handle, text, resolved); status != ORVEXLIB_OK) {
    return status;
  }
  Cell& cell = resolved.slot->cells[static_cast<std::size_t>(resolved.cell)];
  cell.markRead();
  Words words{};
  const Sample taken = cell.readAt(readingMicros(), &words);
  if (!stillOpen(*resolved.slot, handle)) return ORVEXLIB_ERROR_HANDLE;
  const std::int32_t needed = formatText(kindOf(indexOf(handle)), text, words,
                                         taken.state != kNeverReceived, buffer, bufferBytes);
  if (sample != nullptr) copyOut(taken, *sample);
  return needed <= bufferBytes ? ORVEXLIB_OK : ORVEXLIB_ERROR_TEXT_TRUNCATED;
}

extern "C" int64_t OrvexLib_nowMicros(void) { return platformMicros(); }
