// What a reading of the Venli sensor board costs: the latency of a
// single-ended conversion (three transfers and a 1 ms pause) beside a bare
// 1 ms nanosleep, and the heap allocations of every numeric operation.
#include <cstdint>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Counting.h"
#include "bench/support/Latency.h"
#include "bench/support/Summary.h"
#include "simulation/devices/OrvexSim.h"
#include "driver/sensor/VenliDriver.h"
#include "standin/control/HalSimI2c.h"

namespace {

// Also the number of bare sleeps, so both figures rest on equally many samples; at 1 ms a pause,
// 200 calls take at least 0.2 s for each. The summary's row label spells out "200 calls" as text
// and must change with this value.
constexpr int kConversions = 200;
constexpr int kCountedCalls = 100;
constexpr unsigned char kChannel = 1;

// The first callable, the step before each call, is empty because a conversion needs nothing
// queued for it.
void conversion(benchmark::State& state) {
  Latency::timeEachCall(
      state, [] {}, [] { benchmark::DoNotOptimize(VenliJNI::c_getRawValue(kChannel)); });
}
BENCHMARK(conversion)->Iterations(kConversions)->UseManualTime()->Unit(benchmark::kMillisecond);
using Latency::bareSleep;
BENCHMARK_CAPTURE(bareSleep, 1ms, 1)
    ->Iterations(kConversions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A plain function pointer suffices, since the lambdas in the table capture nothing.
struct Operation {
  const char* name;
  void (*call)();
};

// One table drives both main, which registers a benchmark for each entry, and summarise, which
// looks the results up by the same names. An entry added here therefore gets its row without
// further changes, but its name must be unique.
const Operation operations[] = {
    {"VenliJNI::c_getRawValue",
     [] { benchmark::DoNotOptimize(VenliJNI::c_getRawValue(kChannel)); }},
    {"VenliJNI::c_getVoltage", [] { benchmark::DoNotOptimize(VenliJNI::c_getVoltage(kChannel)); }},
    {"VenliJNI::c_isConnected", [] { benchmark::DoNotOptimize(VenliJNI::c_isConnected()); }},
    {"VenliJNI::getDiff", [] { benchmark::DoNotOptimize(VenliJNI::getDiff(0x1000)); }},
    {"VenliJNI::getScaledAnalogData",
     [] { benchmark::DoNotOptimize(VenliJNI::getScaledAnalogData(kChannel)); }},
    {"VenliJNI::calibrate", [] { VenliJNI::calibrate(); }},
    {"VenliJNI::delay (1 ms)", [] { VenliJNI::delay(0.001); }},
};

void count(benchmark::State& state, const Operation& operation) {
  Counting::countEachCall(
      state, [] {}, operation.call);
}

void summarise(const Summary::Recorder& runs) {
  std::vector<Summary::Row> rows;
  Latency::addRows(rows, runs, "conversion", "bareSleep/1ms", 1, std::nullopt,
                   "VenliJNI::c_getRawValue (200 calls)");
  Summary::print("Sensor conversion latency (simulated platform)", rows);
  // The vector is reused, so without this the latency rows would be printed again in the
  // allocation table.
  rows.clear();
  for (const Operation& operation : operations)
    Counting::addRow(rows, runs, operation.name, 0, "0");
  Summary::print("Heap allocations per sensor call on the calling thread", rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (!Counting::countingWorks()) return 1;
  HalSim::I2c::setRecording(false);
  // Conversions answered by the simulated board, as on a desktop.
  OrvexSim::setBoardConnected(true);
  // Must come before Summary::run: the benchmarks declared with macros are registered before main
  // starts, but none executes until then.
  VenliJNI::c_initializeI2C(5.0f);
  for (const Operation& operation : operations) {
    benchmark::RegisterBenchmark(operation.name, count, operation)->Iterations(kCountedCalls);
  }
  return Summary::run(argc, argv, summarise);
}
