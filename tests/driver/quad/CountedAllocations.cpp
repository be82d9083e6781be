#include "tests/driver/quad/CountedAllocations.h"

#include <cstdlib>
#include <new>

// Kept out of the test sources, so that the compiler does not inline these
// replacements into callers and pair their malloc and free with new and delete.
namespace CountedAllocations {
namespace {

thread_local bool counting = false;
thread_local std::size_t count = 0;

void countOne() {
  if (counting) ++count;
}

}  // namespace

void start() {
  count = 0;
  counting = true;
}

std::size_t stop() {
  counting = false;
  return count;
}

}  // namespace CountedAllocations

// The array and nothrow forms of the standard library call these two.
void* operator new(std::size_t size) {
  CountedAllocations::countOne();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
