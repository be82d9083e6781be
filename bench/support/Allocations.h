// Counting heap allocations of the calling thread. The benchmark executables
// link Allocations.cpp, which replaces malloc and its relatives (operator new
// goes through malloc) with counting forwarders to the C library's allocator.
#pragma once

#include <cstdint>

namespace Allocations {

// Allocations made so far by the calling thread: every successful malloc,
// calloc, realloc to a new block, aligned or page-aligned allocation.
std::uint64_t onThisThread();

// Allocations made by the calling thread while `call` runs.
template <typename Call>
std::uint64_t during(Call&& call) {
  const std::uint64_t before = onThisThread();
  call();
  return onThisThread() - before;
}

}  // namespace Allocations
