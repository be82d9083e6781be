// What the device API's bus thread costs and achieves on the simulated
// devices, each figure beside its goal and its floor:
//  - its CPU with 16 four-channel and 16 single-channel controllers, every
//    reading read every millisecond (so polled), beside what the platform
//    calls alone cost at the rate it makes them;
//  - the readings' ages in a 20 ms robot loop: since the library took each
//    value, and since the controller sent it (receivedMicros), beside the
//    floor the pauses set (four exchanges of 10 ms per current, one of
//    100 ms per single-channel reading);
//  - the bus load of four fully polled four-channel controllers, from the
//    frames on the simulated bus at 131 bit times a frame;
//  - the heartbeat period and its drift over 60 s, and its 99th percentile
//    with every other core busy, at normal and real-time priority.
//   orvexlib_bench_bus [--quick]   (--quick: a tenth of every duration)
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Measures.h"
#include "bench/support/Threads.h"
#include "orvex/OrvexQuad.hpp"
#include "orvex/OrvexSmall.hpp"
#include "platform/HalSimCallbacks.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "protocol/Wire.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double scale = 1.0;

std::chrono::duration<double> seconds(double value) { return std::chrono::duration<double>(value * scale); }

void row(const char* figure, const std::string& measured, const char* goal, const char* verdict = "") {
  std::printf("%-58s %18s  %-22s %s\n", figure, measured.c_str(), goal, verdict);
}

std::string text(const char* pattern, double a, double b = 0, double c = 0) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

// The bus thread's time on a CPU so far, in seconds (-1 with no bus
// thread), and how often it was scheduled.
double busThreadCpu(double* runs = nullptr) {
  const int tid = Threads::find("OrvexLib bus");
  if (tid == 0) return -1;
  if (runs != nullptr) *runs = static_cast<double>(Threads::timesRun(tid));
  return Threads::cpuSeconds(tid);
}

struct Fleet {
  std::vector<std::unique_ptr<orvex::OrvexQuad>> quads;
  std::vector<std::unique_ptr<orvex::OrvexSmall>> smalls;
};

Fleet open(int quads, int smalls) {
  OrvexSim::removeAll();
  Fleet fleet;
  for (int n = 1; n <= quads; ++n) {
    OrvexSim::addQuad(n);
    fleet.quads.push_back(std::make_unique<orvex::OrvexQuad>(n));
  }
  for (int n = quads + 1; n <= quads + smalls; ++n) {
    OrvexSim::addSmall(n);
    fleet.smalls.push_back(std::make_unique<orvex::OrvexSmall>(n));
  }
  return fleet;
}

// Every reading of the fleet, read through its object, with `each` seeing it.
template <typename Each>
void readAll(const Fleet& fleet, bool texts, Each each) {
  for (const auto& quad : fleet.quads) {
    for (int c = 0; c < orvex::OrvexQuad::kChannels; ++c) {
      each(true, quad->currentAmps(c));
      each(true, quad->speedRpm(c));
      each(true, quad->encoderTicks(c));
    }
    each(true, quad->temperatureCelsius());
    if (texts) {
      quad->firmwareVersion();
      quad->hardwareVersion();
      quad->serialNumber();
    }
  }
  for (const auto& small : fleet.smalls) {
    each(false, small->currentAmps());
    each(false, small->encoderTicks());
  }
}

// Controllers that answer every request 1 ms later and do nothing else: the
// floor of the bus thread's CPU, what it costs with the simulation's own work
// (its motor models, run at every frame) taken away. Over the 2026
// platform's simulation callbacks.
namespace Minimal {

#if ORVEX_PLATFORM == 2026
std::mutex mutex;
std::map<std::uint32_t, std::pair<Clock::time_point, Orvex::Frame>> replies;  // by identifier
std::atomic<bool> on{false};
std::atomic<long> sends{0};     // the platform's sends that reached the callbacks
std::atomic<long> receives{0};  // and its receives, the latest-frame reads' among them

void onSend(const char*, void*, uint32_t identifier, const uint8_t* data, uint8_t, int32_t, int32_t*) {
  namespace Api = Orvex::Api;
  if (!on || data == nullptr) return;
  sends.fetch_add(1, std::memory_order_relaxed);
  const std::uint32_t api = (identifier >> 6) & 0x3FF;
  Orvex::Frame frame{};
  frame[0] = 1;
  const auto visible = Clock::now() + 1ms;
  std::lock_guard lock(mutex);
  for (const std::uint32_t query : {Api::firmwareQuery, Api::hardwareQuery, Api::currentQuery,
                                     Api::encoderCountQuery, Api::temperatureQuery, Api::speedQuery}) {
    if (api == query) replies[identifier + 64] = {visible, frame};
  }
  if (api == Api::serialQuery) {
    for (std::uint32_t reply = 1; reply <= 3; ++reply) replies[identifier + 64 * reply] = {visible, frame};
  }
}

void onReceive(const char*, void*, uint32_t* identifier, uint32_t mask, uint8_t* data, uint8_t* size,
               uint32_t* timeStamp, int32_t* status) {
  if (!on) return;
  receives.fetch_add(1, std::memory_order_relaxed);
  const auto now = Clock::now();
  std::lock_guard lock(mutex);
  const auto found = replies.find(*identifier & mask);
  if (found == replies.end() || found->second.first > now) return;
  std::memcpy(data, found->second.second.data(), 8);
  *size = 8;
  int32_t timeStatus = 0;
  const auto age = std::chrono::duration_cast<std::chrono::microseconds>(now - found->second.first).count();
  *timeStamp = static_cast<uint32_t>((HAL_GetFPGATime(&timeStatus) - static_cast<std::uint64_t>(age)) / 1000);
  *status = 0;
  replies.erase(found);
}

bool start() {
  static const bool registered = HALSIM_RegisterCanSendMessageCallback(onSend, nullptr) > 0 &&
                                 HALSIM_RegisterCanReceiveMessageCallback(onReceive, nullptr) > 0;
  on = true;
  return registered;
}
void stop() { on = false; }
#else
std::atomic<long> sends{0};
std::atomic<long> receives{0};
bool start() { return false; }
void stop() {}
#endif

// What the platform's calls cost on their own, seconds each, through the
// same simulation callbacks: a send, a receive, a latest-frame read.
struct CallCosts {
  double send, receive, latest;
};

CallCosts callCosts() {
  const Orvex::Frame request{};
  Orvex::Frame reply{};
  constexpr int kCalls = 20000;
  const auto timed = [](const std::function<void()>& call) {
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    return std::chrono::duration<double>(Clock::now() - start).count() / kCalls;
  };
  const std::int32_t handle = Platform::openDevice(Platform::kBus, Orvex::kManufacturer, 40, Orvex::kDeviceType);
  const CallCosts costs{
      timed([&] { Platform::sendFrame(Platform::kBus, Orvex::identifierBase(Orvex::Api::disableMotor) + 40, request.data()); }),
      timed([&] { Platform::receiveFrame(Platform::kBus, Orvex::identifierBase(Orvex::Api::temperatureReply) + 40, reply.data()); }),
      timed([&] { Platform::latestFrame(handle, static_cast<std::int32_t>(Orvex::Api::encoderPeriodic0), reply.data()); })};
  Platform::releaseDevice(handle);
  return costs;
}

}  // namespace Minimal

// What a thread costs that does nothing but wake `perSecond` times a second
// at absolute deadlines, for `duration`: the operating system's share of
// the bus thread's wake-ups (large on a virtual machine), in % of a core.
double wakeUpFloor(double perSecond, std::chrono::duration<double> duration) {
  double percent = 0;
  std::thread sleeper([&] {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / perSecond));
    const auto start = Clock::now();
    const double before = Measures::cpuSeconds(pthread_self());
    for (auto next = start + period; next - start < duration; next += period) std::this_thread::sleep_until(next);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    percent = (Measures::cpuSeconds(pthread_self()) - before) / elapsed * 100;
  });
  sleeper.join();
  return percent;
}

struct Load {
  double cpuPercent;
  double wakesPerSecond;
  double repliesPerSecond;
};

// Every reading of the fleet read every millisecond for `duration`; `each`
// sees each reading and when its update was first seen, once every 20 ms.
template <typename Each>
Load poll(const Fleet& fleet, std::chrono::duration<double> duration, Each each) {
  std::vector<std::pair<std::uint32_t, Clock::time_point>> seen(fleet.quads.size() * 13 + fleet.smalls.size() * 2);
  const auto warm = Clock::now() + 1s;
  while (Clock::now() < warm) readAll(fleet, false, [](bool, const orvex::Reading&) {});
  std::uint32_t repliesBefore = 0;
  readAll(fleet, false, [&](bool, const orvex::Reading& r) { repliesBefore += r.updates; });
  double runsBefore = 0, runsAfter = 0;
  const double cpuBefore = busThreadCpu(&runsBefore);
  const auto start = Clock::now();
  auto nextLoop = start;
  while (Clock::now() - start < duration) {
    const auto now = Clock::now();
    const bool sample = now >= nextLoop;  // a 20 ms robot loop's reads
    if (sample) nextLoop += 20ms;
    std::size_t i = 0;
    readAll(fleet, false, [&](bool quad, const orvex::Reading& reading) {
      auto& [updates, first] = seen[i++];
      if (reading.updates != updates) {
        updates = reading.updates;
        first = now;
      }
      if (sample && reading.fresh()) each(quad, reading, now - first);
    });
    std::this_thread::sleep_for(1ms);
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = busThreadCpu(&runsAfter) - cpuBefore;
  std::uint32_t replies = 0;
  readAll(fleet, false, [&](bool, const orvex::Reading& r) { replies += r.updates; });
  return {cpu / elapsed * 100, (runsAfter - runsBefore) / elapsed, (replies - repliesBefore) / elapsed};
}

void cpuAndAges() {
  Fleet fleet = open(16, 16);
  HalSim::setRecording(false);
  std::vector<double> quadTaken, quadStamp, smallTaken, smallStamp;
  const Load load = poll(fleet, seconds(10), [&](bool quad, const orvex::Reading& reading, Clock::duration sinceTaken) {
    const double taken = std::chrono::duration<double, std::milli>(sinceTaken).count();
    const double stamp = std::chrono::duration<double, std::milli>(reading.age()).count();
    (quad ? quadTaken : smallTaken).push_back(taken);
    (quad ? quadStamp : smallStamp).push_back(stamp);
  });
  std::printf("\n== Bus thread with 16 four-channel and 16 single-channel controllers, every reading polled\n");
  row("bus thread CPU, on the simulated devices", text("%.3f %% of a core", load.cpuPercent), "< 0.5 % of a core",
      load.cpuPercent < 0.5 ? "met" : "MISSED");
  row("  replies taken / wake-ups per second", text("%.0f / %.0f", load.repliesPerSecond, load.wakesPerSecond), "");

  // The same polling on controllers that only answer.
  OrvexSim::removeAll();
  if (Minimal::start()) {
    const long sendsBefore = Minimal::sends.load(), receivesBefore = Minimal::receives.load();
    const auto start = Clock::now();
    const Load answering = poll(fleet, seconds(10), [](bool, const orvex::Reading&, Clock::duration) {});
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double sends = static_cast<double>(Minimal::sends.load() - sendsBefore) / elapsed;
    const double receives = static_cast<double>(Minimal::receives.load() - receivesBefore) / elapsed;
    // Each four-channel controller's four encoder frames are looked at every 20 ms.
    const double latest = std::min(receives, 16.0 * 4 * 50);
    const Minimal::CallCosts costs = Minimal::callCosts();
    const double callsPerSecond = sends + receives;
    const double platform = (sends * costs.send + (receives - latest) * costs.receive + latest * costs.latest) * 100;
    // Measured while the controllers still answer, so that none falls silent.
    const double wakeUps = wakeUpFloor(answering.wakesPerSecond, seconds(5));
    Minimal::stop();
    const double own = answering.cpuPercent - platform - wakeUps;
    row("bus thread CPU, on controllers that only answer", text("%.3f %% of a core", answering.cpuPercent),
        "< 0.5 % of a core", answering.cpuPercent < 0.5 ? "met" : "MISSED");
    row("  replies taken / wake-ups per second", text("%.0f / %.0f", answering.repliesPerSecond, answering.wakesPerSecond), "");
    row("  floor: its platform calls alone on the stand-in", text("%.3f %% (%.0f calls/s)", platform, callsPerSecond), "");
    row("  floor: a bare thread woken as often", text("%.3f %% (%.0f wake-ups/s)", wakeUps, answering.wakesPerSecond), "");
    row("  the library's own share (less both floors)", text("%.3f %% of a core", own), "< 0.5 % of a core",
        own < 0.5 ? "met" : "MISSED");
  }

  std::printf("\n== Reading ages in a 20 ms loop (the run on the simulated devices)\n");
  const Measures::Spread qt = Measures::spread(quadTaken), st = Measures::spread(smallTaken);
  const Measures::Spread qs = Measures::spread(quadStamp), ss = Measures::spread(smallStamp);
  row("four-channel, since the library took it: median / p99", text("%.1f / %.1f ms", qt.median, qt.p99),
      "p99 <= 45 ms", qt.p99 <= 45 ? "met" : "MISSED");
  row("  floor: refreshed every 4 exchanges of 10 ms", "40.0 ms", "");
  row("single-channel, since the library took it: median / p99", text("%.1f / %.1f ms", st.median, st.p99),
      "p99 <= 110 ms", st.p99 <= 110 ? "met" : "MISSED");
  row("  floor: refreshed every exchange of 100 ms", "100.0 ms", "");
  row("four-channel, since the controller sent it (receivedMicros)", text("%.1f / %.1f ms", qs.median, qs.p99), "");
  row("  floor: 40 ms and the pause less the 1 ms reply delay", "49.0 ms", "");
  row("single-channel, since the controller sent it (receivedMicros)", text("%.1f / %.1f ms", ss.median, ss.p99), "");
  row("  floor: 100 ms and the pause less the 1 ms reply delay", "199.0 ms", "");
}

// Frames of the trace, and of them the controllers' own periodic frames.
void countTrace(const std::string& path, long& frames, long& periodic) {
  std::ifstream trace(path);
  frames = periodic = 0;
  for (std::string line; std::getline(trace, line);) {
    const auto hash = line.find('#');
    if (hash == std::string::npos || hash < 8) continue;
    const std::uint32_t identifier = static_cast<std::uint32_t>(std::stoul(line.substr(hash - 8, 8), nullptr, 16));
    const std::uint32_t api = (identifier >> 6) & 0x3FF;
    ++frames;
    if (api >= Orvex::Api::encoderPeriodic0 && api <= Orvex::Api::encoderPeriodic3) ++periodic;
  }
}

void busLoad() {
  Fleet fleet = open(4, 0);
  const auto warm = Clock::now() + 1s;
  while (Clock::now() < warm) {
    readAll(fleet, true, [](bool, const orvex::Reading&) {});
    std::this_thread::sleep_for(5ms);
  }
  const std::string path = "/tmp/orvexlib-bus-load-" + std::to_string(getpid()) + ".log";
  OrvexSim::startTrace(path.c_str());
  const auto start = Clock::now();
  while (Clock::now() - start < seconds(5)) {
    readAll(fleet, true, [](bool, const orvex::Reading&) {});
    std::this_thread::sleep_for(5ms);
  }
  OrvexSim::stopTrace();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  long frames = 0, periodic = 0;
  countTrace(path, frames, periodic);
  std::remove(path.c_str());
  // A frame's bits before stuffing.
  constexpr double kBitsPerFrame = static_cast<double>(Orvex::framedBits(Orvex::kFrameLength));
  constexpr double kBitsPerSecond = 1e6;
  const double ours = static_cast<double>(frames - periodic) / elapsed * kBitsPerFrame / kBitsPerSecond * 100;
  const double all = static_cast<double>(frames) / elapsed * kBitsPerFrame / kBitsPerSecond * 100;
  std::printf("\n== Bus load of four fully polled four-channel controllers (%.0f bits a frame, 1 Mbit/s)\n",
              kBitsPerFrame);
  row("requests, replies and heartbeats", text("%.1f %% (%.0f frames/s)", ours, static_cast<double>(frames - periodic) / elapsed),
      "<= 30 %", ours <= 30 ? "met" : "MISSED");
  row("  with the controllers' own encoder frames (every 20 ms)", text("%.1f %% (%.0f frames/s)", all, static_cast<double>(frames) / elapsed), "");
  row("  floor: 4 x (9 exchanges of 2 frames per 40 ms + 10 beats/s)", text("%.1f %%", 4 * (9 * 25 * 2 + 10) * kBitsPerFrame / 1e4), "");
}

// Intervals between one controller's heartbeats over `duration`, in ms.
std::vector<double> heartbeats(std::chrono::duration<double> duration, const Fleet& fleet) {
  HalSim::setRecording(true);
  HalSim::setRecordLimit(2'000'000);
  HalSim::clearSentFrames();
  const auto start = Clock::now();
  while (Clock::now() - start < duration) {
    readAll(fleet, false, [](bool, const orvex::Reading&) {});
    std::this_thread::sleep_for(20ms);
  }
  const std::uint32_t beat = Orvex::identifierBase(Orvex::Api::heartbeatActive) + 1;
  std::vector<double> times;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    if (frame.identifier == beat) times.push_back(std::chrono::duration<double, std::milli>(frame.time.time_since_epoch()).count());
  }
  HalSim::setRecording(false);
  return times;
}

std::vector<double> intervals(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

double busyP99(const Fleet& fleet, int priority) {
  static_cast<void>(orvex::settings::setBusPriority(priority));  // refused: normal scheduling
  std::atomic<bool> busy{true};
  std::vector<std::thread> spinners;
  for (unsigned core = 1; core < std::thread::hardware_concurrency(); ++core) {
    spinners.emplace_back([&] {
      volatile unsigned long spin = 0;
      while (busy.load(std::memory_order_relaxed)) spin = spin + 1;
    });
  }
  std::vector<double> gaps = intervals(heartbeats(seconds(20), fleet));
  busy = false;
  for (std::thread& spinner : spinners) spinner.join();
  static_cast<void>(orvex::settings::setBusPriority(0));
  return Measures::spread(gaps).p99;
}

// How much later on the 100 ms grid of the first beat the last ten beats
// come than the first ten (medians, so that one late beat is not taken
// for drift), in ms.
double driftOf(const std::vector<double>& times) {
  std::vector<double> first, last;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double late = times[i] - times.front() - 100.0 * static_cast<double>(i);
    if (i < 10) first.push_back(late);
    if (i + 10 >= times.size()) last.push_back(late);
  }
  return Measures::spread(last).median - Measures::spread(first).median;
}

void heartbeatTiming() {
  Fleet fleet = open(4, 4);
  const std::vector<double> times = heartbeats(seconds(60), fleet);
  std::vector<double> gaps = intervals(times);
  const Measures::Spread spread = Measures::spread(gaps);
  const double drift = driftOf(times);
  std::printf("\n== Heartbeats of 4 + 4 polled controllers over %.0f s\n", 60 * scale);
  row("period: median", text("%.3f ms", spread.median), "100.00 +- 0.05 ms",
      spread.median >= 99.95 && spread.median <= 100.05 ? "met" : "MISSED");
  row("period: p99 / max", text("%.3f / %.3f ms", spread.p99, spread.max), "");
  row("drift: last 10 beats against the first 10, on the grid", text("%.3f ms", drift), "none (< 1 ms)",
      drift < 1.0 && drift > -1.0 ? "met" : "MISSED");
  row("  floor: absolute deadlines", "100.000 ms, 0 drift", "");
  const double normal = busyP99(fleet, 0);
  row("period p99, every other core busy, normal priority", text("%.3f ms", normal), "");
  const bool permitted = orvex::settings::setBusPriority(50).ok();
  static_cast<void>(orvex::settings::setBusPriority(0));
  if (permitted) {
    row("period p99, every other core busy, real-time priority 50", text("%.3f ms", busyP99(fleet, 50)), "");
  } else {
    row("period p99, every other core busy, real-time priority", "not permitted here", "");
  }
  row("  before: per-controller threads of the JNI driver", "108 - 114 ms", "");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--quick") == 0) scale = 0.1;
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  cpuAndAges();
  busLoad();
  heartbeatTiming();
  return 0;
}
