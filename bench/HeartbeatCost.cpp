// What the heartbeats of N opened controllers cost: the interval between
// successive beats of one controller, the CPU time of the heartbeat threads,
// and the memory each opened controller adds. Run one controller count per
// process (--benchmark_filter=BM_Heartbeat/8/), since heartbeat threads run
// until the process ends.
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Measures.h"
#include "bench/support/Summary.h"
#include "protocol/Catalogue.h"
#include "driver/link/Heartbeat.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "standin/control/HalSim.h"

namespace {

constexpr std::int16_t kFrequency = 15000;
constexpr double kSettleSeconds = 0.5;   // let every thread reach its first pause
constexpr double kCpuSeconds = 5;        // window for the threads' CPU time
constexpr double kIntervalSeconds = 10;  // window for beat intervals: 100 per controller
constexpr double kPeriodMs = 100;
constexpr double kIntervalAllowanceMs = 0.3;
constexpr double kCpuTargetPercent = 0.05;  // of one core, per controller

bool controllersOpened = false;

// Opens `count` four-channel controllers (device numbers 1 up) and returns
// their heartbeat threads.
std::vector<pthread_t> openControllers(int count) {
  std::vector<pthread_t> threads;
  for (int device = 1; device <= count; ++device) {
    bool stop = false;
    OrvexQuadJNI::c_OrvexQuad_create(static_cast<std::int16_t>(device), kFrequency, stop, 0);
    threads.push_back(OrvexQuadJNI::task.load(std::memory_order_relaxed)->native);
  }
  return threads;
}

double cpuSeconds(const std::vector<pthread_t>& threads) {
  double total = 0;
  for (pthread_t thread : threads) total += Measures::cpuSeconds(thread);
  return total;
}

// Threads that only sleep 100 ms in a loop, as a heartbeat without its two
// platform calls and its frame: the floor the operating system sets for the
// CPU a 10 Hz thread costs.
struct Sleepers {
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;

  explicit Sleepers(int count) {
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        while (!stop.load(std::memory_order_relaxed)) {
          timespec time{0, 100000000L};
          nanosleep(&time, &time);
        }
      });
    }
  }
  ~Sleepers() {
    stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : threads) thread.join();
  }
  Sleepers(const Sleepers&) = delete;
  Sleepers& operator=(const Sleepers&) = delete;
};

bool isHeartbeat(std::uint32_t identifier) {
  const std::uint32_t base = identifier & ~std::uint32_t{0x3F};
  return base == Orvex::identifierBase(Orvex::Api::heartbeatInactive) ||
         base == Orvex::identifierBase(Orvex::Api::heartbeatActive);
}

// Intervals (ms) between successive heartbeats to the same device, from the
// time stamps the simulated platform records; recording is on only here.
std::vector<double> beatIntervals(double seconds) {
  HalSim::clearSentFrames();
  HalSim::setRecording(true);
  Measures::wait(seconds);
  HalSim::setRecording(false);
  std::map<std::uint32_t, HalSim::Clock::time_point> last;
  std::vector<double> intervals;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    if (!isHeartbeat(frame.identifier)) continue;
    const std::uint32_t device = frame.identifier & 0x3F;
    if (const auto previous = last.find(device); previous != last.end()) {
      const std::chrono::duration<double, std::milli> interval = frame.time - previous->second;
      intervals.push_back(interval.count());
    }
    last[device] = frame.time;
  }
  return intervals;
}

void BM_Heartbeat(benchmark::State& state) {
  if (controllersOpened) {
    state.SkipWithError("one controller count per process: use --benchmark_filter");
    for (auto _ : state) {
    }
    return;
  }
  controllersOpened = true;
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Measures::Memory before = Measures::processMemory();
    const std::vector<pthread_t> threads = openControllers(count);
    Measures::wait(kSettleSeconds);
    const Measures::Memory after = Measures::processMemory();

    Sleepers sleepers(count);
    std::vector<pthread_t> sleeping;
    for (std::thread& thread : sleepers.threads) sleeping.push_back(thread.native_handle());
    Measures::wait(kSettleSeconds);
    const double cpuBefore = cpuSeconds(threads);
    const double sleepersBefore = cpuSeconds(sleeping);
    const auto wallBefore = std::chrono::steady_clock::now();
    Measures::wait(kCpuSeconds);
    const double cpu = cpuSeconds(threads) - cpuBefore;
    const double sleepersCpu = cpuSeconds(sleeping) - sleepersBefore;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;

    std::vector<double> intervals = beatIntervals(kIntervalSeconds);
    const Measures::Spread spread = Measures::spread(intervals);

    state.counters["interval_median_ms"] = spread.median;
    state.counters["interval_p99_ms"] = spread.p99;
    state.counters["interval_max_ms"] = spread.max;
    state.counters["intervals"] = static_cast<double>(intervals.size());
    state.counters["cpu_pct_per_controller"] = cpu / wall.count() / count * 100;
    state.counters["sleeper_cpu_pct"] = sleepersCpu / wall.count() / count * 100;
    state.counters["rss_kb_per_controller"] =
        static_cast<double>(after.residentKb - before.residentKb) / count;
    state.counters["vm_kb_per_controller"] =
        static_cast<double>(after.virtualKb - before.virtualKb) / count;
  }
}
BENCHMARK(BM_Heartbeat)->Arg(1)->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond);

void summarise(const Summary::Recorder& runs) {
  for (const int count : {1, 8, 32}) {
    const std::string name = Summary::format("BM_Heartbeat/%d", count);
    if (!runs.ran(name)) continue;
    const auto& figures = runs[name].counters;
    const double median = figures.at("interval_median_ms");
    const double cpu = figures.at("cpu_pct_per_controller");
    Summary::print(
        Summary::format("Heartbeats of %d opened controller%s", count, count == 1 ? "" : "s"),
        {Summary::judged(Summary::format("interval median (%g intervals)", figures.at("intervals")),
                         Summary::format("%.3f ms", median),
                         Summary::format("<= %.1f ms", kPeriodMs + kIntervalAllowanceMs),
                         median <= kPeriodMs + kIntervalAllowanceMs),
         Summary::info("interval p99 / max",
                       Summary::format("%.3f / %.3f ms", figures.at("interval_p99_ms"),
                                       figures.at("interval_max_ms"))),
         Summary::judged("heartbeat CPU per controller", Summary::format("%.4f %% of a core", cpu),
                         Summary::format("< %.2f %%", kCpuTargetPercent), cpu < kCpuTargetPercent),
         Summary::info("  bare 100 ms sleeping thread, for comparison",
                       Summary::format("%.4f %% of a core", figures.at("sleeper_cpu_pct"))),
         Summary::info("resident memory per controller",
                       Summary::format("%.1f KiB", figures.at("rss_kb_per_controller"))),
         Summary::info("virtual memory per controller",
                       Summary::format("%.1f KiB", figures.at("vm_kb_per_controller")))});
  }
}

}  // namespace

int main(int argc, char** argv) { return Summary::run(argc, argv, summarise); }
