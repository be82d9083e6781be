// Waiting for a reading's next reply, with a time limit.
#include <algorithm>

#include "orvex/OrvexLib.h"
#include "orvexlib/api/Resolve.h"
#include "orvexlib/link/Clock.h"
#include "orvexlib/thread/BusThread.h"

namespace OrvexLib {
namespace {

// A wait wakes at least this often to keep its reading polled.
constexpr Micros kLongestNap = 100 * kMicrosPerMs;

// Counts a waiter in for its lifetime.
struct Waiting {
  Waiting() { BusThread::waiters().fetch_add(1); }
  ~Waiting() { BusThread::waiters().fetch_sub(1); }
  // A copy would be counted out twice but in only once.
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;
};

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_waitForUpdate(OrvexLib_Handle handle, int32_t reading,
                                                  int32_t index, int32_t timeoutMs,
                                                  OrvexLib_Sample* sample) {
  if (sample == nullptr || timeoutMs < 0) return ORVEXLIB_ERROR_ARGUMENT;
  Resolved resolved{};
  if (const OrvexLib_Status status = resolve(handle, reading, index, resolved); status != ORVEXLIB_OK) {
    return status;
  }
  Cell& cell = resolved.slot->cells[static_cast<std::size_t>(resolved.cell)];
  cell.markRead();
  // Taken before the loop, so a reply that comes before the first wait still shows as a
  // difference. Testing for inequality also holds when the count wraps.
  const std::uint32_t before = cell.read().updates;
  // Widened before multiplying, so a long timeout does not overflow 32 bits. A timeout of 0 ends
  // the loop after its first wait.
  const Micros deadline = steadyMicros() + Micros{timeoutMs} * kMicrosPerMs;
  bool updated = false;
  bool open = true;
  {
    const Waiting waiting;
    for (;;) {
      // A limit of 250 ms without a reply is waited out in naps of about 100, 100 and 50 ms, with
      // the cell marked read again between them.
      BusThread::updates().waitUntil(std::min(deadline, steadyMicros() + kLongestNap), [&] {
        open = stillOpen(*resolved.slot, handle);
        updated = cell.read().updates != before;
        return updated || !open;
      });
      if (updated || !open || steadyMicros() >= deadline) break;
      cell.markRead();
    }
  }
  // A close wins over an update seen at the same time, and leaves the caller's sample unwritten; a
  // timeout still hands over the cell's latest sample.
  if (!open) return ORVEXLIB_ERROR_CLOSED;
  copyOut(readOut(resolved, cell.readAt(readingMicros())), *sample);
  return updated ? ORVEXLIB_OK : ORVEXLIB_ERROR_TIMEOUT;
}
