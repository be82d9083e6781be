// What the simulated devices' work costs with and without their SimDevice
// values, those a team sees in WPILib's simulation GUI: four four-channel
// controllers, a single-channel one and the sensor board, opened through the
// driver, every motor turning, the values shown (the platform's SimDevice
// calls live) or not (the robot controller's stubs, HalSim::SimDevice). The
// devices have no thread and no tick of their own: they work inside the
// platform's calls, each bringing the wire and the controllers it concerns
// up to the platform's time. The wire is unmodelled here, so that every
// command crosses at once (modelled, the robot's 10-frame transmit queue
// would refuse most of a tight loop's commands).
//   BM_ControlStep  a call of the control interface (a motor's speed): the
//                   wire run up to now (the frames sent since, the driver's
//                   heartbeats, handed to their controllers, and the
//                   periodic encoder frames that came due), the named
//                   controller's motor model brought up to now, and the
//                   values set that changed of the controllers touched
//   BM_Command      a speed command through the driver: the platform's send,
//                   the frame handed to its controller (its motor model
//                   brought up to now, the command taken), and the values set
//                   that changed of the commanded controller
//   BM_IdleCpu      the process's CPU time while nothing runs but the
//                   driver's heartbeat threads, whose frames the devices take
//                   in the platform's send
#include <cstdint>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Measures.h"
#include "bench/support/Summary.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"
#include "standin/control/HalSimSimDevice.h"

namespace {

constexpr int kRepetitions = 5;
constexpr int kQuads = 4;           // at device numbers 1-4
constexpr int kSmallDevice = 5;
constexpr double kIdleCpuSeconds = 3;
constexpr double kSpeeds[] = {0.5, 0.6};

// The driver's handles, opened once: they stay open across placements.
std::vector<std::int32_t> quads;
std::int32_t small = 0;
bool shownNow = false;

void openDrivers() {
  bool stop = false;
  for (int device = 1; device <= kQuads; ++device) {
    quads.push_back(
        OrvexQuadJNI::c_OrvexQuad_create(static_cast<std::int16_t>(device), 0, stop, 0));
  }
  small = OrvexSmallJNI::c_OrvexSmall_create(kSmallDevice, 0, stop);
}

void awaitHeartbeats() {
  for (int device = 1; device <= kSmallDevice; ++device) {
    while (!OrvexSim::heartbeatActive(device)) Measures::wait(0.005);
  }
}

// Places the devices afresh, their values shown or not, and sets every motor
// turning.
void place(bool shown) {
  if (!quads.empty() && shown == shownNow) return;
  OrvexSim::removeAll();
  OrvexSim::setWireModelled(false);
  HalSim::SimDevice::actAsRobot(!shown);
  shownNow = shown;
  for (int device = 1; device <= kQuads; ++device) OrvexSim::addQuad(device);
  OrvexSim::addSmall(kSmallDevice);
  OrvexSim::setBoardConnected(true);
  if (quads.empty()) openDrivers();
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  awaitHeartbeats();
  for (const std::int32_t quad : quads) {
    for (signed char channel = 0; channel < OrvexSim::kQuadChannels; ++channel) {
      OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(quad, channel, 0.5);
    }
  }
  OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(small, 0.5);
}

void BM_ControlStep(benchmark::State& state) {
  place(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(OrvexSim::motorRpm(1, 0));
}
BENCHMARK(BM_ControlStep)->Arg(0)->Arg(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_Command(benchmark::State& state) {
  place(state.range(0) != 0);
  std::size_t next = 0;
  for (auto _ : state) OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(quads[0], 0, kSpeeds[next++ % 2]);
}
BENCHMARK(BM_Command)->Arg(0)->Arg(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

double processCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

void BM_IdleCpu(benchmark::State& state) {
  place(state.range(0) != 0);
  for (auto _ : state) {
    const double before = processCpuSeconds();
    Measures::wait(kIdleCpuSeconds);
    state.counters["cpu_pct"] = (processCpuSeconds() - before) / kIdleCpuSeconds * 100;
  }
}
BENCHMARK(BM_IdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void summarise(const Summary::Recorder& runs) {
  std::vector<Summary::Row> rows;
  for (const char* step : {"BM_ControlStep", "BM_Command"}) {
    const double without = runs[Summary::format("%s/0", step)].nanosecondsPerCall;
    const double with = runs[Summary::format("%s/1", step)].nanosecondsPerCall;
    rows.push_back(Summary::info(Summary::format("%s without the values", step + 3),
                                 Summary::format("%.0f ns", without)));
    rows.push_back(Summary::info(Summary::format("%s with the values", step + 3),
                                 Summary::format("%.0f ns (+%.0f ns)", with, with - without)));
  }
  const double idle = runs["BM_IdleCpu/0"].counters.at("cpu_pct");
  const double shown = runs["BM_IdleCpu/1"].counters.at("cpu_pct");
  rows.push_back(Summary::info("process CPU, only the heartbeats running, without the values",
                               Summary::format("%.3f %% of a core", idle)));
  rows.push_back(Summary::info("process CPU, only the heartbeats running, with the values",
                               Summary::format("%.3f %% of a core", shown)));
  Summary::print("The simulated devices' work with and without their SimDevice values "
                 "(4 four-channel, 1 single-channel controller, the board; motors turning; wire unmodelled)",
                 rows);
}

}  // namespace

int main(int argc, char** argv) { return Summary::run(argc, argv, summarise); }
