// The device API's schedule beside the protocol's floor, on stepped time (so
// exact, the same every run, and fast): 1 to 63 controllers of one model on
// the simulated devices over the modelled 1 Mbit/s wire, every reading of
// every controller read in a 20 ms robot loop. For each fleet, with replies
// on time and then a few milliseconds late (the simulated devices' reply
// timings), and for the largest four-channel fleets on an unmodelled wire:
//  - the bus thread's wake-ups a second, beside the least the protocol needs
//    (one at each point of the exchanges' grid, and one for each heartbeat),
//    and beside the least the robot's 10-frame transmit queue allows for the
//    requests sent;
//  - the load the bus thread plans and wants (OrvexLib_busLoad), and the
//    wire's own utilisation;
//  - the ages of a temperature, a current and a speed (single-channel: a
//    current and an encoder count) at the loop's reads, beside what their
//    lanes allow on the wire; the goal grows with the load past the budget;
//  - the heartbeats each controller got in each second: the stand-in's sends
//    of them that the wire took (a full transmit queue refuses one, and the
//    library sends it again), 10, however loaded the bus.
//   orvexlib_bench_schedule [seconds]   (the measured span of each fleet, 10 at default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/CanTaps.h"
#include "bench/support/Figures.h"
#include "bench/support/Floors.h"
#include "bench/support/Measures.h"
#include "bench/support/Stepper.h"
#include "orvex/OrvexLib.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

using Figures::format;
using Figures::Row;
using Floors::Micros;

constexpr Micros kLoop = 20'000;
constexpr Micros kWarmUp = 2'000'000;
constexpr Micros kLateBy = 3'000;  // how late the replies of a late fleet come
constexpr double kWakeGoal = 1.15;
// A four-channel current or speed at most 45 ms old where its floor is 40 ms.
constexpr double kQuadAgeGoal = 45.0 / 40.0;

struct Fleet {
  bool quads;  // else single-channel controllers
  int count;
  bool late;
  bool wire = true;  // modelled
  const Floors::Model& model() const { return quads ? Floors::kQuad : Floors::kSmall; }
  Micros exchange() const { return model().pause + (late ? kLateBy : 0); }
};

enum class Kind { Temperature, Current, Speed, Encoder };

struct Watched {
  int reading;
  int channels;
  Kind kind;
  bool aged;  // its ages gathered (a four-channel encoder is a periodic frame's)
};

constexpr Watched kQuadReadings[] = {{ORVEXLIB_READING_CURRENT_AMPS, 4, Kind::Current, true},
                                     {ORVEXLIB_READING_SPEED_RPM, 4, Kind::Speed, true},
                                     {ORVEXLIB_READING_TEMPERATURE_CELSIUS, 1, Kind::Temperature, true},
                                     {ORVEXLIB_READING_ENCODER_TICKS, 4, Kind::Encoder, false},
                                     {ORVEXLIB_READING_ENCODER_DISTANCE, 4, Kind::Encoder, false}};
constexpr Watched kSmallReadings[] = {{ORVEXLIB_READING_CURRENT_AMPS, 1, Kind::Current, true},
                                      {ORVEXLIB_READING_ENCODER_TICKS, 1, Kind::Encoder, true},
                                      {ORVEXLIB_READING_ENCODER_DISTANCE, 1, Kind::Encoder, false}};

struct Run {
  std::vector<std::uint64_t> wakes;  // platform times
  OrvexLib_BusLoad load{};
  double wireUtilisation = 0;  // the mean of the wire's figure, once a second
  std::map<Kind, std::vector<double>> ages;  // ms, at the loop's reads
  long stale = 0, reads = 0;
  int fewestBeats = 0, mostBeats = 0;  // a controller's in a second of the span
  long framesSent = 0, beatsSent = 0, refused = 0, beatsRefused = 0;
};

// What the wire took of the library's sends, from the tap after the
// simulated devices' send callback: every frame, and the heartbeats by
// device number and platform time.
struct Sends {
  std::mutex mutex;
  long frames = 0, refused = 0, beatsRefused = 0;
  std::vector<std::pair<int, Micros>> beats;
} sends;

void noteSend(std::uint32_t identifier, std::int32_t status) {
  const int number = static_cast<int>(Orvex::deviceNumberOf(identifier));
  const bool beat = identifier == Orvex::identifierOf(Orvex::Api::heartbeatActive, number) ||
                    identifier == Orvex::identifierOf(Orvex::Api::heartbeatInactive, number);
  std::lock_guard lock(sends.mutex);
  if (status == 0) ++sends.frames;
  if (status != 0) ++(beat ? sends.beatsRefused : sends.refused);
  if (beat && status == 0) sends.beats.emplace_back(number, static_cast<Micros>(Stepper::now()));
}

std::vector<OrvexLib_Handle> place(const Fleet& fleet) {
  OrvexSim::removeAll();
  OrvexSim::setWireModelled(fleet.wire);
  std::vector<OrvexLib_Handle> handles;
  const OrvexSim_ReplyTiming late{1, kLateBy, 1};
  for (int number = 1; number <= fleet.count; ++number) {
    (fleet.quads ? OrvexSim::addQuad : OrvexSim::addSmall)(number);
    if (fleet.late) OrvexSim_setReplyTimings(number, &late, 1);
    OrvexLib_Handle handle = 0;
    const OrvexLib_Status status = (fleet.quads ? OrvexLib_openQuad : OrvexLib_openSmall)(number, &handle);
    if (status != ORVEXLIB_OK) {
      std::fprintf(stderr, "open of %d failed: %s\n", number, OrvexLib_statusText(status));
      std::exit(1);
    }
    handles.push_back(handle);
  }
  return handles;
}

// Every reading of every controller, once; the ages of those received into
// `run` when it is given.
void readAll(const Fleet& fleet, const std::vector<OrvexLib_Handle>& handles, Run* run) {
  const Micros now = OrvexLib_nowMicros();
  const std::span<const Watched> readings =
      fleet.quads ? std::span<const Watched>(kQuadReadings) : std::span<const Watched>(kSmallReadings);
  for (const OrvexLib_Handle handle : handles) {
    for (const Watched& watched : readings) {
      for (int channel = 0; channel < watched.channels; ++channel) {
        OrvexLib_Sample sample{};
        OrvexLib_read(handle, watched.reading, channel, &sample);
        if (run == nullptr || !watched.aged || sample.state == ORVEXLIB_NEVER_RECEIVED) continue;
        ++run->reads;
        if (sample.state == ORVEXLIB_STALE) ++run->stale;
        run->ages[watched.kind].push_back(static_cast<double>(now - sample.receivedMicros) / 1000.0);
      }
    }
  }
}

// The heartbeats each controller got in each whole second of [from, to).
void countBeats(const Fleet& fleet, Micros from, Micros to, Run& run) {
  const auto seconds = static_cast<std::size_t>((to - from) / 1'000'000);
  std::vector<std::vector<int>> beats(static_cast<std::size_t>(fleet.count) + 1, std::vector<int>(seconds));
  std::lock_guard lock(sends.mutex);
  for (const auto& [number, at] : sends.beats) {
    if (number < 1 || number > fleet.count || at < from) continue;
    const auto second = static_cast<std::size_t>((at - from) / 1'000'000);
    if (second < seconds) ++beats[static_cast<std::size_t>(number)][second];
  }
  run.fewestBeats = 1 << 30;
  for (int number = 1; number <= fleet.count; ++number) {
    for (const int count : beats[static_cast<std::size_t>(number)]) {
      run.fewestBeats = std::min(run.fewestBeats, count);
      run.mostBeats = std::max(run.mostBeats, count);
    }
  }
}

Run measure(const Fleet& fleet, Micros span) {
  const std::vector<OrvexLib_Handle> handles = place(fleet);
  Run run;
  Micros loop = static_cast<Micros>(Stepper::now());
  for (const Micros warm = loop + kWarmUp; loop < warm; loop += kLoop) {
    readAll(fleet, handles, nullptr);
    Stepper::runTo(static_cast<std::uint64_t>(loop + kLoop));
  }
  if (Stepper::alarms() != 1) std::printf("(%d alarms armed: wake-ups count them all)\n", Stepper::alarms());
  const Micros start = loop;
  long framesBefore = 0, refusedBefore = 0, beatsRefusedBefore = 0;
  {
    std::lock_guard lock(sends.mutex);
    framesBefore = sends.frames;
    refusedBefore = sends.refused;
    beatsRefusedBefore = sends.beatsRefused;
  }
  std::vector<double> utilisation;
  for (; loop < start + span; loop += kLoop) {
    readAll(fleet, handles, &run);
    Stepper::runTo(static_cast<std::uint64_t>(loop + kLoop), &run.wakes);
    if ((loop + kLoop - start) % 1'000'000 == 0) utilisation.push_back(OrvexSim::canStatus().utilisation);
  }
  OrvexLib_busLoad(&run.load);
  for (const double figure : utilisation) run.wireUtilisation += figure / static_cast<double>(utilisation.size());
  countBeats(fleet, start, start + span, run);
  {
    std::lock_guard lock(sends.mutex);
    run.framesSent = sends.frames - framesBefore;
    run.refused = sends.refused - refusedBefore;
    run.beatsRefused = sends.beatsRefused - beatsRefusedBefore;
    run.beatsSent = static_cast<long>(std::count_if(sends.beats.begin(), sends.beats.end(),
                                                    [&](const auto& beat) { return beat.second >= start; }));
    sends.beats.clear();
  }
  for (const OrvexLib_Handle handle : handles) OrvexLib_close(handle);
  return run;
}

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::Temperature: return "temperature";
    case Kind::Current: return "current";
    case Kind::Speed: return "speed";
    case Kind::Encoder: return "encoder count";
  }
  return "";
}

// How often a reading's lane refreshes it at the pause: the four channels
// of a four-channel current or speed share theirs; a single-channel
// controller's second lane's reply crosses a frame after the first's.
double refreshOf(const Fleet& fleet, Kind kind) {
  const auto exchange = static_cast<double>(fleet.exchange());
  if (!fleet.quads) return exchange + static_cast<double>(Floors::kFrameTime);
  return kind == Kind::Temperature ? exchange : exchange * fleet.model().readingsPerLane;
}

std::vector<Row> wakeRows(const Fleet& fleet, const Run& run, double seconds) {
  const double wakes = static_cast<double>(run.wakes.size()) / seconds;
  const double grid = Floors::wakeUps(fleet.exchange());
  const double requests = static_cast<double>(run.framesSent - run.beatsSent) / seconds;
  const double queue = Floors::wakeUpsWithQueue(fleet.exchange(), requests);
  long quick = 0, lookStep = 0;
  for (std::size_t i = 1; i < run.wakes.size(); ++i) {
    const std::uint64_t gap = run.wakes[i] - run.wakes[i - 1];
    if (gap < 1000) ++quick;
    if (gap == 1000) ++lookStep;
  }
  const auto percent = [&](long some) { return 100.0 * static_cast<double>(some) / static_cast<double>(run.wakes.size()); };
  return {Figures::judged(Figures::floored("bus thread wake-ups a second", wakes, grid, "/s", 1),
                          format("<= %.2fx floor", kWakeGoal), wakes <= kWakeGoal * grid),
          Figures::floored(format("  floor with %.0f requests a second, 10 to a wake-up", requests), wakes, queue, "/s", 1),
          Figures::info("  of them under 1 ms / exactly 1 ms after the last",
                        format("%.0f %% / %.0f %%", percent(quick), percent(lookStep)))};
}

std::vector<Row> loadRows(const Run& run) {
  return {Figures::info("load planned / wanted (OrvexLib_busLoad)",
                        format("%.1f %% / %.1f %%%s", run.load.planned * 100, run.load.wanted * 100,
                               run.load.stretched ? " (stretched)" : "")),
          Figures::info("  the controllers' periodic frames on top", format("%.1f %%", run.load.periodic * 100)),
          Figures::info("wire busy, modelled (a second's mean)", format("%.1f %%", run.wireUtilisation * 100))};
}

std::vector<Row> ageRows(const Fleet& fleet, Run& run) {
  int budget = 80;
  OrvexLib_getSetting(ORVEXLIB_SETTING_BUS_BUDGET_PERCENT, &budget);
  const Floors::Load shares = Floors::load(fleet.model(), fleet.count, fleet.late ? kLateBy : 0);
  // No poll is spaced out past a second: at most that many times its fastest.
  const double longest = 1000.0 / (refreshOf(fleet, Kind::Current) / 1000.0);
  const double onWire = Floors::stretch(shares, 1.0, longest);
  const double onBudget = Floors::stretch(shares, budget / 100.0, longest);
  std::vector<Row> rows;
  for (auto& [kind, ages] : run.ages) {
    const Measures::Spread spread = Measures::spread(ages);
    const std::string figure = format("%s age p99 (p50 %.1f ms)", nameOf(kind), spread.median);
    const double refresh = refreshOf(fleet, kind);
    Row row = Figures::floored(figure, spread.p99, Floors::age(refresh * onWire, kLoop) / 1000.0, "ms", 1);
    if (fleet.quads && kind != Kind::Temperature) {
      const double goal = kQuadAgeGoal * refresh * onBudget / 1000.0;
      row = Figures::judged(row, onBudget > 1 ? format("<= %.1f ms (x%.2f load)", goal, onBudget) : format("<= %.1f ms", goal),
                            spread.p99 <= goal);
    }
    rows.push_back(row);
  }
  rows.push_back(Figures::info("readings stale at the loop's reads", format("%ld of %ld", run.stale, run.reads)));
  return rows;
}

void report(const Fleet& fleet, Run& run, double seconds) {
  std::vector<Row> rows = wakeRows(fleet, run, seconds);
  for (std::vector<Row> more : {loadRows(run), ageRows(fleet, run)}) rows.insert(rows.end(), more.begin(), more.end());
  rows.push_back(Figures::judged(
      Figures::info("heartbeats a controller got in a second", format("%d to %d", run.fewestBeats, run.mostBeats)), "10",
      run.fewestBeats == 10 && run.mostBeats == 10));
  rows.push_back(Figures::info("sends refused, transmit queue full: heartbeats / requests",
                               format("%ld / %ld", run.beatsRefused, run.refused)));
  Figures::print(format("%d %s controller%s, every reading read every 20 ms, wire %s, replies %s", fleet.count,
                        fleet.quads ? "four-channel" : "single-channel", fleet.count == 1 ? "" : "s",
                        fleet.wire ? "modelled" : "unmodelled (each reply exactly at the pause)",
                        fleet.late ? "3 ms late" : "on time"),
                 rows);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  CanTaps::Taps taps;
  taps.afterSend = noteSend;
  CanTaps::install(taps);
  HalSim::setRecording(false);
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  Stepper::pause();
  std::printf("Floors: wake-ups %.0f/s four-channel, %.0f/s single-channel (10 ms and 100 ms exchanges, and\n"
              "the 100 ms heartbeats); ages: a lane's refresh on the wire, at least the 20 ms loop.\n"
              "Stepped time: %d s measured of each fleet, after %lld s.\n",
              Floors::wakeUps(Floors::kQuadPause), Floors::wakeUps(Floors::kSmallPause), seconds,
              static_cast<long long>(kWarmUp / 1'000'000));
  for (const bool late : {false, true}) {
    for (const auto& [quads, counts] : {std::pair{true, std::vector{1, 4, 8, 16, 63}}, std::pair{false, std::vector{1, 4, 16, 63}}}) {
      for (const int count : counts) {
        const Fleet fleet{quads, count, late};
        Run run = measure(fleet, Micros{seconds} * 1'000'000);
        report(fleet, run, seconds);
      }
    }
  }
  // The large fleets again where the wire has no capacity and no
  // arbitration: what the wire's queueing does to the schedule.
  for (const int count : {16, 63}) {
    const Fleet fleet{true, count, false, false};
    Run run = measure(fleet, Micros{seconds} * 1'000'000);
    report(fleet, run, seconds);
  }
  return 0;
}
