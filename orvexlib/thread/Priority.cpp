/*
 * Sets a thread's scheduling policy and priority, and tries a priority out on a throwaway thread.
 */
#include "orvexlib/thread/Priority.h"

#include <sched.h>

namespace OrvexLib {

bool setPriority(pthread_t thread, int priority) {
#if defined(_WIN32)
  // No real-time scheduling on Windows' POSIX threads; normal is kept.
  (void)thread;
  return priority == 0;
#else
  sched_param parameters{};
  parameters.sched_priority = priority;
  return pthread_setschedparam(thread, priority > 0 ? SCHED_FIFO : SCHED_OTHER, &parameters) == 0;
#endif
}

namespace {

// The int carries the request in and the answer out: 50 becomes 1 if given, else 0.
void* tryOwn(void* priority) {
  const bool given = setPriority(pthread_self(), *static_cast<int*>(priority));
  *static_cast<int*>(priority) = given ? 1 : 0;
  return nullptr;
}

}  // namespace

bool priorityPermitted(int priority) {
  if (priority == 0) return true;
  int asked = priority;
  pthread_t probe{};
  if (pthread_create(&probe, nullptr, tryOwn, &asked) != 0) return false;
  // The probe writes to asked on this stack, so it must end before asked is read.
  pthread_join(probe, nullptr);
  return asked == 1;
}

}  // namespace OrvexLib
