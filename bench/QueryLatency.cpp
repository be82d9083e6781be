// How long a query blocks the control loop: the request, the fixed pause and
// the reply of a four-channel and a single-channel query, each beside a bare
// nanosleep of its pause, which is the floor the operating system sets.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Measures.h"
#include "bench/support/Summary.h"
#include "link/Catalogue.h"
#include "quad/OrvexQuadDriver.h"
#include "sim/HalSim.h"
#include "small/OrvexSmallDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int16_t kQuadDevice = 1;
constexpr std::int16_t kSmallDevice = 2;
constexpr std::int16_t kFrequency = 15000;
constexpr int kQuadCalls = 200;
constexpr int kSmallCalls = 50;

std::int32_t quadHandle = 0;
std::int32_t smallHandle = 0;

double quadCurrent() { return OrvexQuadJNI::c_OrvexQuad_getCurrent(quadHandle, 2); }
double smallCurrent() { return OrvexSmallJNI::c_OrvexSmall_getCurrent(smallHandle); }

std::uint32_t currentReply(std::int16_t device) {
  return Orvex::identifierBase(Orvex::Api::currentReply) + static_cast<std::uint32_t>(device);
}

// Times each call on its own and reports the spread of the calls in ms.
// `prepare` runs untimed before each call.
template <typename Prepare, typename Call>
void timeEachCall(benchmark::State& state, Prepare prepare, Call call) {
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

void query(benchmark::State& state, double (*call)(), std::uint32_t reply) {
  // A reply is waiting when the driver reads, as when the controller answers
  // within the pause; queuing it is not timed.
  const HalSim::Reply answer{0, 8, {3, 25, 0, 0, 0, 0, 0, 0}};
  timeEachCall(
      state, [&] { HalSim::queueReply(reply, answer); },
      [&] { benchmark::DoNotOptimize(call()); });
}

void bareSleep(benchmark::State& state, long milliseconds) {
  timeEachCall(
      state, [] {},
      [&] {
        timespec time{0, milliseconds * 1000000L};
        nanosleep(&time, &time);
      });
}

BENCHMARK_CAPTURE(query, QuadCurrent, quadCurrent, currentReply(kQuadDevice))
    ->Iterations(kQuadCalls)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareSleep, 10ms, 10)
    ->Iterations(kQuadCalls)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(query, SmallCurrent, smallCurrent, currentReply(kSmallDevice))
    ->Iterations(kSmallCalls)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareSleep, 100ms, 100)
    ->Iterations(kSmallCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

void addQuery(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const char* query,
              const char* sleep, double pauseMs, double allowedMs, const char* label) {
  const auto& call = runs[query].counters;
  const auto& bare = runs[sleep].counters;
  const double median = call.at("median_ms");
  rows.push_back(Summary::judged(Summary::format("%s median", label),
                                 Summary::format("%.3f ms", median),
                                 Summary::format("<= %.2f ms", pauseMs + allowedMs),
                                 median <= pauseMs + allowedMs));
  rows.push_back(Summary::info(Summary::format("%s p99", label),
                               Summary::format("%.3f ms", call.at("p99_ms"))));
  rows.push_back(Summary::info(Summary::format("  bare %g ms nanosleep median / p99", pauseMs),
                               Summary::format("%.3f / %.3f ms", bare.at("median_ms"),
                                               bare.at("p99_ms"))));
  rows.push_back(Summary::info("  query's own share of the median",
                               Summary::format("%.3f ms", median - bare.at("median_ms"))));
}

void summarise(const Summary::Recorder& runs) {
  std::vector<Summary::Row> rows;
  addQuery(rows, runs, "query/QuadCurrent", "bareSleep/10ms", 10, 0.15,
           "c_OrvexQuad_getCurrent (200 calls)");
  addQuery(rows, runs, "query/SmallCurrent", "bareSleep/100ms", 100, 0.3,
           "c_OrvexSmall_getCurrent (50 calls)");
  Summary::print("Query latency (simulated platform, recording off)", rows);
}

}  // namespace

int main(int argc, char** argv) {
  bool stop = false;
  quadHandle = OrvexQuadJNI::c_OrvexQuad_create(kQuadDevice, kFrequency, stop, 0);
  smallHandle = OrvexSmallJNI::c_OrvexSmall_create(kSmallDevice, kFrequency, stop);
  return Summary::run(argc, argv, summarise);
}
