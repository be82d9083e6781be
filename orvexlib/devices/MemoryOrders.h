#pragma once

// The memory orders of the cells' double copies. A copy's fields are written
// with release and read with acquire: a reader that sees a field of a copy
// being rewritten then sees the version that published the other copy, and
// retries; the version's second look comes after the fields. (Fences would
// do, but ThreadSanitizer does not see them.)

#include <atomic>

namespace OrvexLib::orders {

inline constexpr auto relaxed = std::memory_order_relaxed;
inline constexpr auto acquire = std::memory_order_acquire;
inline constexpr auto release = std::memory_order_release;

}  // namespace OrvexLib::orders
