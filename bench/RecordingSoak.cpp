// A long desktop simulation: one four-channel controller placed on the
// simulated platform, driven the way a robot loop at full tilt would, with
// speed commands and encoder reads at a fixed rate of platform calls, while the
// process's resident memory is printed every 10 s. The simulated platform
// records what passes; its records must keep the process's memory flat.
//
//   orvex_soak_recording [seconds (300)] [platform calls per second (20000)]
//
// Uses only the driver and the simulated platform as loaded, so the same
// program also measures another build of the simulated platform (LD_LIBRARY_PATH).
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bench/support/Measures.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "simulation/devices/OrvexSim.h"

namespace {

constexpr std::int16_t kDevice = 1;
constexpr long kSliceNanos = 1'000'000;  // calls go out in 1 ms slices
constexpr double kReportSeconds = 10;
constexpr double kWarmUpSeconds = 30;   // growth is taken after this

double now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Half the calls are speed commands (one send each), half encoder reads (one
// latest-frame read each).
void slice(std::int32_t handle, long calls, long sliceIndex) {
  for (long i = 0; i < calls; i += 2) {
    const auto channel = static_cast<signed char>(i % 4);
    OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, channel,
                                           static_cast<double>(sliceIndex % 200) / 200.0);
    double target = 0;
    OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(handle, channel, 1.0, 0, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 300;
  const long perSecond = argc > 2 ? std::atol(argv[2]) : 20000;
  const long perSlice = perSecond * kSliceNanos / 1'000'000'000;
  OrvexSim::addQuad(kDevice);
  bool stop = false;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(kDevice, 1000, stop, 0);
  if (handle == 0) return 1;

  const double start = now();
  double nextReport = start;
  double warmedAt = 0;
  std::int64_t warmedKb = 0;
  std::int64_t lastKb = 0;
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  std::printf("%8s %12s\n", "seconds", "VmRSS (KiB)");
  for (long sliceIndex = 0;; ++sliceIndex) {
    const double t = now();
    if (t >= nextReport) {
      lastKb = Measures::processMemory().residentKb;
      std::printf("%8.0f %12lld\n", t - start, static_cast<long long>(lastKb));
      std::fflush(stdout);
      if (warmedAt == 0 && t - start >= kWarmUpSeconds) {
        warmedAt = t;
        warmedKb = lastKb;
      }
      nextReport += kReportSeconds;
      if (t - start >= seconds) break;
    }
    slice(handle, perSlice, sliceIndex);
    due.tv_nsec += kSliceNanos;
    if (due.tv_nsec >= 1'000'000'000) {
      due.tv_nsec -= 1'000'000'000;
      ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
  }
  if (warmedAt > 0 && now() > warmedAt) {
    const double minutes = (now() - warmedAt) / 60;
    std::printf("growth after %.0f s: %.2f MiB/min (%lld KiB to %lld KiB)\n", kWarmUpSeconds,
                static_cast<double>(lastKb - warmedKb) / 1024 / minutes,
                static_cast<long long>(warmedKb), static_cast<long long>(lastKb));
  }
  return 0;
}
