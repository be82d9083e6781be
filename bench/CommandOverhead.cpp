// The driver's own cost of a motor command, without the platform's: this
// program links a platform send that does nothing (platform/EmptySend*.cpp),
// so the driver's call resolves to it, and sets the driver's set-motor-speed
// beside a direct call of that empty send. The simulated platform's send
// (locks, the clock, delivering to simulated controllers) would otherwise
// hide a few nanoseconds either way.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/Summary.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"

namespace {

constexpr int kRepetitions = 5;
constexpr double kSpeeds[] = {0.5, -0.25, 0.0, 1.0};

// The platform interface's send, called through a pointer, as the driver's
// call is not inlined either.
std::int32_t (*volatile emptySend)(std::int32_t, std::uint32_t, const std::uint8_t*) =
    Platform::sendFrame;

void BM_EmptySend(benchmark::State& state) {
  const std::uint32_t identifier = Orvex::identifierBase(Orvex::Api::setMotorSpeed) + 1;
  std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};
  for (auto _ : state) {
    emptySend(Platform::kBus, identifier, frame);
  }
}
BENCHMARK(BM_EmptySend)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_QuadSetMotorSpeed(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1, 1, kSpeeds[next++ % 4]);
}
BENCHMARK(BM_QuadSetMotorSpeed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SmallSetMotorSpeed(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(2, kSpeeds[next++ % 4]);
}
BENCHMARK(BM_SmallSetMotorSpeed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void summarise(const Summary::Recorder& runs) {
  const double send = runs["BM_EmptySend"].nanosecondsPerCall;
  std::vector<Summary::Row> rows{
      Summary::info("empty platform send", Summary::format("%.1f ns", send))};
  for (const char* model : {"Quad", "Small"}) {
    const double command = runs[Summary::format("BM_%sSetMotorSpeed", model)].nanosecondsPerCall;
    rows.push_back(Summary::info(Summary::format("c_Orvex%s_setMotorSpeed", model),
                                 Summary::format("%.1f ns", command)));
    rows.push_back(
        Summary::info("  driver's own share", Summary::format("%.1f ns", command - send)));
  }
  Summary::print("Driver's own cost of a command (empty platform send)", rows);
}

}  // namespace

// No controller is opened: a heartbeat would send through the empty send too,
// and is not what is measured here.
int main(int argc, char** argv) { return Summary::run(argc, argv, summarise); }
