// A thread of this process found by its name (the library names its own),
// and what the system counts of it: its CPU time, from its own CPU clock, how
// often it ran and how often it gave up the CPU.
#pragma once

#include <cstdint>

namespace Threads {

// The system's id of the first thread of this process named `name`; 0 when
// none is.
int find(const char* name);

// The CPU time (user + system) thread `tid` of this process has used, in
// seconds, from its per-thread CPU clock.
double cpuSeconds(int tid);

// How many times thread `tid` of this process has been put on a CPU (its
// schedstat's timeslices).
std::uint64_t timesRun(int tid);

struct Switches {
  std::uint64_t voluntary = 0;  // it blocked: each sleep, each wait on a lock
  std::uint64_t forced = 0;     // the scheduler took the CPU from it
};

// The context switches of thread `tid` so far.
Switches switches(int tid);

}  // namespace Threads
