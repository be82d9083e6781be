#include "standin/platform/Recording.h"

#include <atomic>

namespace HalSim::detail {
namespace {

// Read under the lock of the record being appended to; the limit itself needs
// no lock of its own.
std::atomic<std::size_t> limit{kDefaultRecordLimit};

}  // namespace

std::size_t recordLimit() { return limit.load(std::memory_order_relaxed); }

void setRecordLimit(std::size_t entries) { limit.store(entries, std::memory_order_relaxed); }

}  // namespace HalSim::detail
