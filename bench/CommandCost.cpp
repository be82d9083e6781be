// What a motor command costs the 20 ms control loop at driver level: the
// driver's set-motor-speed of both models beside a bare platform send of the
// same frame (the platform interface's, which is the platform call and no
// more), which is all the protocol asks for.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/Controllers.h"
#include "bench/support/Summary.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"

namespace {

using Controllers::kQuadDevice;
using Controllers::kSmallDevice;

// Repeated runs, of which the median counts: other work on the machine
// disturbs single runs of a few nanoseconds per call.
constexpr int kRepetitions = 5;

Controllers::Handles handles{};

// The speeds a control loop might send; cycling keeps every call real work.
constexpr double kSpeeds[] = {0.5, -0.25, 0.0, 1.0};

void BM_BareSend(benchmark::State& state) {
  const std::uint32_t identifier =
      Orvex::identifierBase(Orvex::Api::setMotorSpeed) + std::uint32_t{kQuadDevice};
  std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};
  for (auto _ : state) {
    Platform::sendFrame(Platform::kBus, identifier, frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareSend)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_QuadSetMotorSpeed(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handles.quad, 1, kSpeeds[next++ % 4]);
  }
}
BENCHMARK(BM_QuadSetMotorSpeed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SmallSetMotorSpeed(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(handles.small, kSpeeds[next++ % 4]);
  }
}
BENCHMARK(BM_SmallSetMotorSpeed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void summarise(const Summary::Recorder& runs) {
  const double send = runs["BM_BareSend"].nanosecondsPerCall;
  std::vector<Summary::Row> rows{
      Summary::info("bare platform send", Summary::format("%.1f ns", send))};
  for (const char* model : {"Quad", "Small"}) {
    const double command = runs[Summary::format("BM_%sSetMotorSpeed", model)].nanosecondsPerCall;
    rows.push_back(Summary::info(Summary::format("c_Orvex%s_setMotorSpeed", model),
                                 Summary::format("%.1f ns", command)));
    rows.push_back(Summary::info(Summary::format("  / bare send (%s)", model),
                                 Summary::format("%.2fx", command / send)));
    rows.push_back(Summary::info(Summary::format("  driver's own share (%s)", model),
                                 Summary::format("%.1f ns", command - send)));
  }
  Summary::print("Command cost at driver level (simulated platform, recording off)", rows);
}

}  // namespace

int main(int argc, char** argv) {
  handles = Controllers::openOneOfEach();
  return Summary::run(argc, argv, summarise);
}
