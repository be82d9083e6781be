// The device API's bus thread's CPU on real time beside its floor: 63
// four-channel controllers that answer exactly at the pause (the simulated
// devices, the wire unmodelled), every reading read in a 20 ms robot loop,
// for a few seconds. The thread's CPU comes from its own CPU clock (the
// thread named "OrvexLib bus"); its floor is the wake-ups the protocol needs
// times what a bare wake-up costs here: a thread that sleeps on the same
// platform alarm at absolute deadlines and does nothing, measured in the
// same run before and after (no other thread sleeps on an alarm meanwhile:
// the stand-in wakes every waiter on each change of any alarm).
//   orvexlib_bench_bus_cpu [seconds]   (measured span, 5 at default)
#include <cstdio>
#include <cstdlib>

#include "bench/support/BareWakes.h"
#include "bench/support/Figures.h"
#include "bench/support/Fleet.h"
#include "bench/support/Floors.h"
#include "bench/support/Threads.h"
#include "orvex/OrvexLib.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

using Figures::format;

constexpr int kControllers = 63;
constexpr double kGoal = 1.3;
constexpr double kWarmUp = 1.0;

struct Measured {
  double cpuSeconds = 0;
  Threads::Switches switches;
};

Measured busThread(double seconds) {
  const auto handles = Fleet::openQuads(kControllers);
  Fleet::loop(handles, kWarmUp);
  const int tid = Threads::find("OrvexLib bus");
  if (tid == 0) {
    std::fprintf(stderr, "no thread named \"OrvexLib bus\"\n");
    std::exit(1);
  }
  const double cpu = Threads::cpuSeconds(tid);
  const Threads::Switches switches = Threads::switches(tid);
  Fleet::loop(handles, seconds);
  Measured measured{Threads::cpuSeconds(tid) - cpu, Threads::switches(tid)};
  measured.switches.voluntary -= switches.voluntary;
  measured.switches.forced -= switches.forced;
  Fleet::close(handles);
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  HalSim::setRecording(false);
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  OrvexSim::setWireModelled(false);
  const double floorWakes = Floors::wakeUps(Floors::kQuadPause);
  const BareWakes::Cost before = BareWakes::measure(floorWakes, seconds);
  const Measured bus = busThread(seconds);
  const BareWakes::Cost after = BareWakes::measure(floorWakes, seconds);
  const double wakeCost = (before.cpuSecondsPerWake + after.cpuSecondsPerWake) / 2;
  const double percent = bus.cpuSeconds / seconds * 100;
  const double floor = floorWakes * wakeCost * 100;
  const double wakes = static_cast<double>(bus.switches.voluntary) / seconds;
  Figures::print(
      format("Bus thread on real time: %d four-channel controllers answering at the pause (wire unmodelled), "
             "every reading read every 20 ms, %.0f s",
             kControllers, seconds),
      {Figures::judged(Figures::floored("bus thread CPU, % of a core", percent, floor, "%", 3),
                       format("<= %.1fx floor", kGoal), percent <= kGoal * floor),
       Figures::info(format("  floor: %.0f wake-ups a second x a bare wake-up", floorWakes),
                     format("%.1f us a wake-up", wakeCost * 1e6)),
       Figures::info("  a bare wake-up, before / after", format("%.1f / %.1f us (%.0f / %.0f a second)",
                                                                 before.cpuSecondsPerWake * 1e6, after.cpuSecondsPerWake * 1e6,
                                                                 before.wakesPerSecond, after.wakesPerSecond)),
       Figures::floored("bus thread wake-ups a second (it blocked)", wakes, floorWakes, "/s", 1),
       Figures::info("  its wake-ups at a bare wake-up's cost", format("%.3f %% of a core", wakes * wakeCost * 100)),
       Figures::info("  what it did past them", format("%.1f us a wake-up", (bus.cpuSeconds / seconds - wakes * wakeCost) /
                                                                          wakes * 1e6)),
       Figures::info("  times the scheduler took the CPU from it", format("%llu", static_cast<unsigned long long>(bus.switches.forced)))});
  return 0;
}
