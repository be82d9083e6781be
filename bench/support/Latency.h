// Timing blocking calls one by one, for their median and tail.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Measures.h"
#include "bench/support/Summary.h"

namespace Latency {

// Times each call of the benchmark on its own (manual time) and reports the
// spread of the calls in ms as the counters median_ms, p99_ms and max_ms.
// `prepare` runs untimed before each call.
template <typename Prepare, typename Call>
void timeEachCall(benchmark::State& state, Prepare prepare, Call call) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> milliseconds;
  milliseconds.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    prepare();
    const Clock::time_point start = Clock::now();
    call();
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1e3);
  }
  const Measures::Spread spread = Measures::spread(milliseconds);
  state.counters["median_ms"] = spread.median;
  state.counters["p99_ms"] = spread.p99;
  state.counters["max_ms"] = spread.max;
}

// A bare nanosleep of `milliseconds` per call: the floor that the operating
// system sets for a pause of that length.
inline void bareSleep(benchmark::State& state, long milliseconds) {
  timeEachCall(
      state, [] {},
      [&] {
        timespec time{0, milliseconds * 1000000L};
        nanosleep(&time, &time);
      });
}

// Rows of a summary: the median of the calls run `call` (beside its target,
// pause + `allowedMs`, if it has one), their p99, the bare sleep `sleep` of the
// same pause, and the call's own share of the median.
void addRows(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const char* call,
             const char* sleep, double pauseMs, std::optional<double> allowedMs,
             const char* label);

}  // namespace Latency
