// How long a query blocks the control loop: the request, the fixed pause and
// the reply of a four-channel and a single-channel query, each beside a bare
// nanosleep of its pause, which is the floor the operating system sets.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Latency.h"
#include "bench/support/Controllers.h"
#include "bench/support/Summary.h"
#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "standin/control/HalSim.h"
#include "driver/small/OrvexSmallDriver.h"

namespace {

using Controllers::kQuadDevice;
using Controllers::kSmallDevice;
constexpr int kQuadCalls = 200;
constexpr int kSmallCalls = 50;

Controllers::Handles handles{};

double quadCurrent() { return OrvexQuadJNI::c_OrvexQuad_getCurrent(handles.quad, 2); }
double smallCurrent() { return OrvexSmallJNI::c_OrvexSmall_getCurrent(handles.small); }

std::uint32_t currentReply(std::int16_t device) {
  return Orvex::identifierBase(Orvex::Api::currentReply) + static_cast<std::uint32_t>(device);
}

void query(benchmark::State& state, double (*call)(), std::uint32_t reply) {
  // A reply is waiting when the driver reads, as when the controller answers
  // within the pause; queuing it is not timed.
  const HalSim::Reply answer{0, 8, {3, 25, 0, 0, 0, 0, 0, 0}};
  Latency::timeEachCall(
      state, [&] { HalSim::queueReply(reply, answer); }, [&] { benchmark::DoNotOptimize(call()); });
}

using Latency::bareSleep;

BENCHMARK_CAPTURE(query, QuadCurrent, quadCurrent, currentReply(kQuadDevice))
    ->Iterations(kQuadCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareSleep, 10ms, 10)
    ->Iterations(kQuadCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(query, SmallCurrent, smallCurrent, currentReply(kSmallDevice))
    ->Iterations(kSmallCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareSleep, 100ms, 100)
    ->Iterations(kSmallCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void summarise(const Summary::Recorder& runs) {
  std::vector<Summary::Row> rows;
  Latency::addRows(rows, runs, "query/QuadCurrent", "bareSleep/10ms", 10, 0.15,
                   "c_OrvexQuad_getCurrent (200 calls)");
  Latency::addRows(rows, runs, "query/SmallCurrent", "bareSleep/100ms", 100, 0.3,
                   "c_OrvexSmall_getCurrent (50 calls)");
  Summary::print("Query latency (simulated platform, recording off)", rows);
}

}  // namespace

int main(int argc, char** argv) {
  handles = Controllers::openOneOfEach();
  return Summary::run(argc, argv, summarise);
}
