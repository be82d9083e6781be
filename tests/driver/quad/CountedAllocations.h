// Counting the calling thread's allocations. An executable that links
// CountedAllocations.cpp has its global operator new replaced by one that
// counts, per thread, while counting is on for that thread.
#pragma once

#include <cstddef>

namespace CountedAllocations {

void start();        // the calling thread's count back to 0, counting on
std::size_t stop();  // counting off; the calling thread's count since start

}  // namespace CountedAllocations
