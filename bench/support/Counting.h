// Counting the heap allocations of each call of a benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Allocations.h"
#include "bench/support/Summary.h"

namespace Counting {

// Counts the allocations of the calling thread inside `call` only, once before
// the benchmark's iterations (counter first_call) and over them (per_call).
// `prepare` runs before each call, uncounted.
template <typename Prepare, typename Call>
void countEachCall(benchmark::State& state, Prepare prepare, Call call) {
  prepare();
  const std::uint64_t first = Allocations::during(call);
  std::uint64_t total = 0;
  for (auto _ : state) {
    prepare();
    total += Allocations::during(call);
  }
  state.counters["first_call"] = static_cast<double>(first);
  state.counters["per_call"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

// A summary row of the benchmark `name`: its allocations per call (and of its
// first call where they differ) against `allowed`; none when it did not run.
void addRow(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const std::string& name,
            double allowed, const std::string& target);

// Whether the counting allocator is in effect: one allocation of a block too
// large for a string's own buffer must count as one. Prints why not.
bool countingWorks();

}  // namespace Counting
