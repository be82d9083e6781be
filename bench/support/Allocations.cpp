// The counting allocator. glibc exports its allocator under __libc_* names; the
// definitions here interpose on malloc & co. for the whole process (the C++
// runtime's operator new included) and forward to it, so blocks stay freeable
// by the C library's free.
#include "bench/support/Allocations.h"

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}

namespace {

// Constant-initialised, so reading it needs no thread-local set-up that
// could itself allocate.
thread_local std::uint64_t allocations = 0;

void* counted(void* block) {
  if (block != nullptr) ++allocations;
  return block;
}

}  // namespace

namespace Allocations {
std::uint64_t onThisThread() { return allocations; }
}  // namespace Allocations

extern "C" {

void* malloc(std::size_t size) noexcept { return counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) noexcept {
  return counted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept {
  void* moved = __libc_realloc(block, size);
  // Growing in place is no new allocation; a new block (or a first one) is.
  if (moved != nullptr && moved != block) ++allocations;
  return moved;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = counted(__libc_memalign(alignment, size));
  if (block == nullptr) return ENOMEM;
  *result = block;
  return 0;
}

void* valloc(std::size_t size) noexcept { return counted(__libc_valloc(size)); }

void* pvalloc(std::size_t size) noexcept { return counted(__libc_pvalloc(size)); }

}  // extern "C"
