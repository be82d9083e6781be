// Real-time scheduling of a thread, where the system permits it.
#pragma once

#include <pthread.h>

namespace OrvexLib {

// Whether `priority` (0 normal, 1-99 first-in first-out real time) could be
// given to `thread`.
bool setPriority(pthread_t thread, int priority);

// Whether the system would give a thread of this process `priority`: tried
// on a short-lived thread of its own.
bool priorityPermitted(int priority);

}  // namespace OrvexLib
