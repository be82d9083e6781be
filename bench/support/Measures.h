// What the benchmarks measure besides time per call: the spread of a set of
// samples, the process's memory, and the CPU time of single threads.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <vector>

namespace Measures {

struct Spread {
  double median = 0;
  double p99 = 0;  // nearest rank: 99 % of the samples are at most this
  double max = 0;
};

// The spread of `samples` (sorted in place); all zeros for no samples.
Spread spread(std::vector<double>& samples);

struct Memory {
  std::int64_t residentKb = 0;  // VmRSS
  std::int64_t virtualKb = 0;   // VmSize
};

// The process's memory as /proc/self/status tells it now.
Memory processMemory();

// The CPU time (user + system) that `thread` has used, in seconds, from its
// own CPU clock.
double cpuSeconds(pthread_t thread);

// Sleeps the calling thread for `seconds` of wall time.
void wait(double seconds);

}  // namespace Measures
