// Where the device API's bus thread spends its time with 63 four-channel
// controllers on the simulated devices, every reading read in a 20 ms robot
// loop on real time: in the simulated devices' callbacks (the stand-in's CAN
// send and receive callbacks into OrvexSim, timed by taps registered just
// before and just after them, on the bus thread only) against the library's
// own code. The thread's CPU (its own CPU clock) is split into
//  - the simulated devices' callbacks;
//  - its wake-ups, at what a bare wake-up on the same alarm costs here;
//  - the stand-in's own share of its CAN calls (its sends, receives and
//    latest-frame reads counted by the taps, at their cost outside the
//    callbacks timed here in a loop);
//  - the taps' own cost (timed in a loop too: what a watched call costs
//    more than an unwatched one, of which an empty bracket's share was in
//    the callbacks' time);
//  - the rest: the library's own code (the stand-in's clock reads and the
//    notifier's arming among it, uncounted).
// Once with the wire modelled, once unmodelled.
//   orvex_bench_wire_traffic [seconds]   (measured span of each, 5 at default)
#include <unistd.h>
#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/BareWakes.h"
#include "bench/support/CanTaps.h"
#include "bench/support/Figures.h"
#include "bench/support/Fleet.h"
#include "bench/support/Floors.h"
#include "bench/support/Threads.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

using Figures::format;
using Clock = std::chrono::steady_clock;

constexpr int kControllers = 63;
constexpr double kWarmUp = 1.0;

// What the taps count, on the thread being watched.
struct Tapped {
  std::atomic<int> watched{0};  // the thread's id; 0: none
  std::atomic<long> sends{0}, receives{0}, latest{0};
  std::atomic<std::int64_t> sendNanos{0}, receiveNanos{0};
} tapped;

thread_local Clock::time_point entered;
thread_local bool inside = false;  // between a watched call's two taps

bool onWatched() {
  static thread_local const int self = static_cast<int>(syscall(SYS_gettid));
  return self == tapped.watched.load(std::memory_order_relaxed);
}

std::int64_t sinceEntered() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - entered).count();
}

void beforeCall(std::uint32_t) {
  inside = onWatched();
  if (inside) entered = Clock::now();
}

// Whether the call was watched from its first tap.
bool leaving() {
  const bool watched = inside;
  inside = false;
  return watched;
}

void afterSend(std::uint32_t, std::int32_t) {
  if (!leaving()) return;
  tapped.sendNanos += sinceEntered();
  ++tapped.sends;
}

void afterReceive(std::uint32_t identifier, bool) {
  if (!leaving()) return;
  tapped.receiveNanos += sinceEntered();
  const std::uint32_t api = Orvex::apiOf(identifier);
  ++(api >= Orvex::Api::encoderPeriodic0 && api <= Orvex::Api::encoderPeriodic3 ? tapped.latest : tapped.receives);
}

struct Counts {
  long sends, receives, latest;
  double sendSeconds, receiveSeconds;
};

Counts counts() {
  return {tapped.sends.load(), tapped.receives.load(), tapped.latest.load(), static_cast<double>(tapped.sendNanos.load()) * 1e-9,
          static_cast<double>(tapped.receiveNanos.load()) * 1e-9};
}

Counts less(const Counts& a, const Counts& b) {
  return {a.sends - b.sends, a.receives - b.receives, a.latest - b.latest, a.sendSeconds - b.sendSeconds,
          a.receiveSeconds - b.receiveSeconds};
}

constexpr int kCalls = 50000;
constexpr int kRounds = 5;

// Seconds each of `kCalls` calls, on this thread, watched or not: the
// fastest of a few rounds, the one the machine disturbed least.
double timed(const std::function<void()>& call, bool watched) {
  tapped.watched = watched ? static_cast<int>(syscall(SYS_gettid)) : 0;
  double fastest = 1;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count() / kCalls);
  }
  tapped.watched = 0;
  return fastest;
}

// Of a watched call's time, the time between its taps that is theirs: an
// empty bracket's.
double emptyBracket() {
  const Counts before = counts();
  timed([] { beforeCall(0), afterSend(0, 0); }, true);
  return less(counts(), before).sendSeconds / (kCalls * kRounds);
}

// The stand-in's own cost of a call, outside the simulated devices'
// callbacks: calls of it in a loop, less their time in the callbacks.
double standInCost(const std::function<void()>& call, bool send, double bracket) {
  const Counts before = counts();
  timed(call, true);
  const Counts in = less(counts(), before);
  return timed(call, false) - ((send ? in.sendSeconds : in.receiveSeconds) / (kCalls * kRounds) - bracket);
}

struct CallCosts {
  double send, receive, latest;
  double tapInside;  // of a watched call's time, that between its taps
  double tap;        // what watching a call adds to it
};

CallCosts callCosts(std::int32_t handle) {
  const Orvex::Frame request{};
  Orvex::Frame reply{};
  const auto send = [&] {
    Platform::sendFrame(Platform::kBus, Orvex::identifierOf(Orvex::Api::disableMotor, kControllers), request.data());
  };
  const double bracket = emptyBracket();
  return {standInCost(send, true, bracket),
          standInCost([&] { Platform::receiveFrame(Platform::kBus, Orvex::identifierOf(Orvex::Api::temperatureReply, kControllers), reply.data()); },
                      false, bracket),
          standInCost([&] { Platform::latestFrame(handle, static_cast<std::int32_t>(Orvex::Api::encoderPeriodic0), reply.data()); },
                      false, bracket),
          bracket, timed(send, true) - timed(send, false)};
}

struct Split {
  double seconds;  // measured span
  double cpu;      // the bus thread's, seconds
  double wakes;    // times it blocked
  Counts in;
};

Split run(double seconds) {
  const auto handles = Fleet::openQuads(kControllers);
  Fleet::loop(handles, kWarmUp);
  const int tid = Threads::find("OrvexLib bus");
  tapped.watched = tid;
  const Counts before = counts();
  const double cpu = Threads::cpuSeconds(tid);
  const std::uint64_t blocked = Threads::switches(tid).voluntary;
  Fleet::loop(handles, seconds);
  const Split split{seconds, Threads::cpuSeconds(tid) - cpu, static_cast<double>(Threads::switches(tid).voluntary - blocked),
                    less(counts(), before)};
  tapped.watched = 0;
  Fleet::close(handles);
  return split;
}

void report(const char* wire, const Split& split, double wakeCost, const CallCosts& costs) {
  const auto percent = [&](double cpuSeconds) { return cpuSeconds / split.seconds * 100; };
  const Counts& in = split.in;
  const double waking = split.wakes * wakeCost;
  const double standIn = static_cast<double>(in.sends) * costs.send + static_cast<double>(in.receives) * costs.receive +
                         static_cast<double>(in.latest) * costs.latest;
  const double calls = static_cast<double>(in.sends + in.receives + in.latest);
  const double simulated = in.sendSeconds + in.receiveSeconds - calls * costs.tapInside;
  const double taps = calls * costs.tap;
  const double own = split.cpu - simulated - waking - standIn - taps;
  const auto perSecond = [&](long count) { return static_cast<double>(count) / split.seconds; };
  Figures::print(
      format("Bus thread's time, %d four-channel controllers, wire %s, every reading read every 20 ms, %.0f s", kControllers,
             wire, split.seconds),
      {Figures::info("bus thread CPU", format("%.3f %% of a core", percent(split.cpu))),
       Figures::info("  in the simulated devices' send callbacks",
                     format("%.3f %% (%.0f sends/s, %.2f us each)", percent(in.sendSeconds), perSecond(in.sends),
                            in.sends > 0 ? in.sendSeconds / static_cast<double>(in.sends) * 1e6 : 0.0)),
       Figures::info("  in their receive callbacks",
                     format("%.3f %% (%.0f receives/s, %.0f latest-frame reads/s, %.2f us each)", percent(in.receiveSeconds),
                            perSecond(in.receives), perSecond(in.latest),
                            in.receives + in.latest > 0 ? in.receiveSeconds / static_cast<double>(in.receives + in.latest) * 1e6 : 0.0)),
       Figures::info("  waking", format("%.3f %% (%.0f wake-ups/s x %.1f us)", percent(waking), split.wakes / split.seconds,
                                        wakeCost * 1e6)),
       Figures::info("  (the two less an empty bracket's time, each)", format("%.3f %%", percent(simulated))),
       Figures::info("  the stand-in's own share of those CAN calls", format("%.3f %%", percent(standIn))),
       Figures::info("  the taps themselves", format("%.3f %% (%.0f ns a call)", percent(taps), costs.tap * 1e9)),
       Figures::judged(Figures::info("  the library's own code, the rest", format("%.3f %%", percent(own))),
                       format("> the simulated devices' %.3f %%", percent(simulated)), own > simulated)});
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  CanTaps::Taps taps;
  taps.beforeSend = beforeCall;
  taps.afterSend = afterSend;
  taps.beforeReceive = beforeCall;
  taps.afterReceive = afterReceive;
  CanTaps::install(taps);
  HalSim::setRecording(false);
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  // With one controller placed, so that the devices' callbacks do what they do.
  OrvexSim::addQuad(kControllers);
  const std::int32_t handle = Platform::openDevice(Platform::kBus, Orvex::kManufacturer, kControllers, Orvex::kDeviceType);
  const CallCosts costs = callCosts(handle);
  Platform::releaseDevice(handle);
  OrvexSim::removeAll();
  // A bare wake-up before and after the runs, which the machine's load may
  // have changed meanwhile.
  const double floorWakes = Floors::wakeUps(Floors::kQuadPause);
  const BareWakes::Cost before = BareWakes::measure(floorWakes, seconds);
  OrvexSim::setWireModelled(true);
  const Split modelled = run(seconds);
  OrvexSim::setWireModelled(false);
  const Split unmodelled = run(seconds);
  const BareWakes::Cost after = BareWakes::measure(floorWakes, seconds);
  const double wakeCost = (before.cpuSecondsPerWake + after.cpuSecondsPerWake) / 2;
  std::printf("A bare wake-up %.1f us before, %.1f us after; the stand-in's own share of a send %.0f ns, a receive\n"
              "%.0f ns, a latest-frame read %.0f ns; a tap's bracket %.0f ns\n",
              before.cpuSecondsPerWake * 1e6, after.cpuSecondsPerWake * 1e6, costs.send * 1e9, costs.receive * 1e9,
              costs.latest * 1e9, costs.tapInside * 1e9);
  report("modelled", modelled, wakeCost, costs);
  report("unmodelled", unmodelled, wakeCost, costs);
  return 0;
}
