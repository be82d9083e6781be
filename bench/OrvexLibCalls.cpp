// What a device API call costs its caller: a read from C++ beside the JNI
// driver's latest-frame read (the encoder distance, the one driver read that
// waits for nothing), and a command beside a native that only sends. This
// program links a platform send that does nothing (platform/EmptySend*.cpp),
// so that both commands and the bare send cost only what they do themselves.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/Summary.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "orvex/OrvexQuad.hpp"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"

namespace {

constexpr int kRepetitions = 5;
constexpr double kSpeeds[] = {0.5, -0.25, 0.0, 1.0};

orvex::OrvexQuad& quad() {
  static orvex::OrvexQuad* const instance = new orvex::OrvexQuad(1);
  return *instance;
}

void BM_LibReadCpp(benchmark::State& state) {
  const orvex::OrvexQuad& device = quad();
  for (auto _ : state) {
    orvex::Reading reading = device.currentAmps(1);
    benchmark::DoNotOptimize(reading);
  }
}
BENCHMARK(BM_LibReadCpp)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_LibReadValueC(benchmark::State& state) {
  const OrvexLib_Handle handle = quad().handle();
  for (auto _ : state) {
    benchmark::DoNotOptimize(OrvexLib_readValue(handle, ORVEXLIB_READING_CURRENT_AMPS, 1));
  }
}
BENCHMARK(BM_LibReadValueC)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_DriverLatestFrameRead(benchmark::State& state) {
  bool stop = false;
  static const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(2, 1000, stop, 0);
  double distance = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(handle, 1, 0.5, 0, distance));
  }
}
BENCHMARK(BM_DriverLatestFrameRead)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The platform interface's send, through a pointer, as the library's call
// is not inlined either.
std::int32_t (*volatile emptySend)(std::int32_t, std::uint32_t, const std::uint8_t*) =
    Platform::sendFrame;

void BM_EmptySend(benchmark::State& state) {
  const std::uint32_t identifier = Orvex::identifierBase(Orvex::Api::setMotorSpeed) + 1;
  std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};
  for (auto _ : state) emptySend(Platform::kBus, identifier, frame);
}
BENCHMARK(BM_EmptySend)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_LibSetSpeed(benchmark::State& state) {
  orvex::OrvexQuad& device = quad();
  std::size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(device.setSpeed(1, kSpeeds[next++ % 4]));
}
BENCHMARK(BM_LibSetSpeed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void summarise(const Summary::Recorder& runs) {
  const double read = runs["BM_LibReadCpp"].nanosecondsPerCall;
  const double value = runs["BM_LibReadValueC"].nanosecondsPerCall;
  const double latest = runs["BM_DriverLatestFrameRead"].nanosecondsPerCall;
  const double send = runs["BM_EmptySend"].nanosecondsPerCall;
  const double command = runs["BM_LibSetSpeed"].nanosecondsPerCall;
  Summary::print(
      "Device API calls (platform send empty)",
      {Summary::judged("read from C++ (OrvexQuad::currentAmps)", Summary::format("%.1f ns", read),
                       "<= 20 ns", read <= 20.0),
       Summary::info("read of the value alone (OrvexLib_readValue)", Summary::format("%.1f ns", value)),
       Summary::info("  floor: driver's latest-frame read (encoder distance)",
                     Summary::format("%.1f ns", latest)),
       Summary::info("command (OrvexQuad::setSpeed)", Summary::format("%.1f ns", command)),
       Summary::info("  floor: a native that only sends", Summary::format("%.1f ns", send)),
       Summary::info("  the library's own share", Summary::format("%.1f ns", command - send))});
}

}  // namespace

int main(int argc, char** argv) { return Summary::run(argc, argv, summarise); }
