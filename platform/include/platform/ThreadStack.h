// The stack size a thread of ours asks the C library for: the size its code
// needs, or the C library's least where that is more (a roboRIO's C library
// and a desktop's differ). Not a platform library call: both of our
// libraries that start threads need it.
#pragma once

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace Platform {

inline std::size_t threadStackBytes(std::size_t needed) {
#ifdef PTHREAD_STACK_MIN
  // A call of sysconf (a long) in newer C libraries.
  return std::max(needed, static_cast<std::size_t>(PTHREAD_STACK_MIN));
#else
  return needed;
#endif
}

}  // namespace Platform
