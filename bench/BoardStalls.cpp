// A sensor board's slow and hung I2C transfers beside the controllers'
// heartbeats, on real time: four four-channel controllers and the board on
// the simulated devices, every reading and every input read in a 20 ms robot
// loop, with the board's transfers immediate, slow (the stand-in's transfer
// time) and held for a while each second (a bus that hangs). The
// controllers' heartbeats (from the stand-in's sent frames: the interval,
// and how late each is behind the 100 ms grid of its controller's earliest)
// must not move, since the board has a thread of its own; the board's round
// period (from the stand-in's I2C transfers: one round's first
// configuration write to the next) grows with its transfers.
//   orvexlib_bench_board_stalls [seconds]   (measured span of each case, 10 at default)
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/Fleet.h"
#include "bench/support/Floors.h"
#include "bench/support/Measures.h"
#include "orvex/OrvexLib.h"
#include "orvexlib/board/BoardEngine.h"
#include "protocol/Ads1015.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"
#include "standin/control/HalSimI2c.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Figures::format;

constexpr int kControllers = 4;
// How much the stalls may move the heartbeat interval's p99 from the one
// with transfers immediate: run to run, the machine's own wake-ups move it
// that much (a bus thread held up by a transfer would move it by the
// transfer's time, 3 ms or 300 ms).
constexpr double kSameWithinMs = 1.0;

struct Case {
  const char* name;
  std::chrono::microseconds transferTime;  // each transfer's
  std::chrono::milliseconds held;          // each second, transfers held this long
};

constexpr Case kCases[] = {{"transfers immediate", 0us, 0ms},
                           {"every transfer 3 ms", 3000us, 0ms},
                           {"transfers held 300 ms each second", 0us, 300ms}};

// A round's period at best: its 10 ms, or its own conversions, input after
// input (a configuration write, the conversion's pause from its start, the
// selection of the result and its read), where they take longer.
double roundFloorMs(const Case& each) {
  const double transfer = static_cast<double>(each.transferTime.count()) / 1000.0;
  const double pause = static_cast<double>(OrvexLib::kConversionPause) / 1000.0;
  const double work = Ads1015::kInputs * (std::max(transfer, pause) + 2 * transfer);
  return std::max(static_cast<double>(OrvexLib::kBoardRound) / 1000.0, work);
}

std::vector<double> intervalsMs(std::vector<Clock::time_point> times) {
  std::sort(times.begin(), times.end());
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) {
    gaps.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
  }
  return gaps;
}

// How late each beat of `times` (sorted) is behind the grid of the period
// through the earliest of them, in ms.
std::vector<double> latenessMs(const std::vector<Clock::time_point>& times) {
  const auto period = std::chrono::microseconds(Floors::kHeartbeatPeriod);
  std::vector<double> behind;
  for (const Clock::time_point time : times) {
    const auto beats = static_cast<long>(std::lround((time - times.front()) / std::chrono::duration<double>(period)));
    behind.push_back(std::chrono::duration<double, std::milli>(time - times.front() - beats * period).count());
  }
  const double earliest = behind.empty() ? 0 : *std::min_element(behind.begin(), behind.end());
  for (double& late : behind) late -= earliest;
  return behind;
}

struct Beats {
  std::vector<double> intervals, lateness;  // ms, of every controller
};

Beats heartbeats() {
  Beats all;
  const auto frames = HalSim::sentFrames();
  for (int number = 1; number <= kControllers; ++number) {
    std::vector<Clock::time_point> times;
    for (const HalSim::SentFrame& frame : frames) {
      if (frame.identifier == Orvex::identifierOf(Orvex::Api::heartbeatActive, number)) times.push_back(frame.time);
    }
    std::sort(times.begin(), times.end());
    for (const auto& [from, to] : {std::pair{intervalsMs(times), &all.intervals}, std::pair{latenessMs(times), &all.lateness}}) {
      to->insert(to->end(), from.begin(), from.end());
    }
  }
  return all;
}

// The first input's configuration write starts each round.
std::vector<double> roundIntervals() {
  const std::array<std::uint8_t, 3> first =
      Ads1015::registerWrite(Ads1015::kConfigRegister, Ads1015::singleEnded(0));
  const std::uint16_t mux = Ads1015::kFieldMask << Ads1015::kMuxShift;
  std::vector<Clock::time_point> times;
  for (const HalSim::I2c::Transfer& transfer : HalSim::I2c::transfers()) {
    if (transfer.kind != HalSim::I2c::Kind::Write || transfer.bytes.size() != 3 || transfer.bytes[0] != first[0]) continue;
    const auto word = static_cast<std::uint16_t>((transfer.bytes[1] << 8) | transfer.bytes[2]);
    if ((word & mux) == Ads1015::singleEnded(0)) times.push_back(transfer.time);
  }
  return intervalsMs(times);
}

// The robot loop for `seconds`, every reading and input read, the
// transfers held for the case's time at the start of each second.
void drive(const std::vector<OrvexLib_Handle>& quads, OrvexLib_Handle board, const Case& each, double seconds) {
  const auto start = Clock::now();
  for (auto next = start; next - start < std::chrono::duration<double>(seconds); next += 20ms) {
    const auto intoSecond = (next - start) % 1s;
    if (each.held > 0ms && intoSecond < 20ms) HalSim::I2c::holdTransfers(OrvexSim::kBoardPort);
    if (each.held > 0ms && intoSecond >= each.held && intoSecond < each.held + 20ms) {
      HalSim::I2c::releaseTransfers(OrvexSim::kBoardPort);
    }
    Fleet::readAll(quads);
    for (int input = 0; input < static_cast<int>(Ads1015::kInputs); ++input) {
      OrvexLib_readValue(board, ORVEXLIB_READING_INPUT_RAW, input);
    }
    std::this_thread::sleep_until(next + 20ms);
  }
  HalSim::I2c::releaseTransfers(OrvexSim::kBoardPort);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  HalSim::setRecording(true);
  HalSim::I2c::setRecording(true);
  HalSim::setRecordLimit(1'000'000);
  OrvexSim::setBoardConnected(true);
  const std::vector<OrvexLib_Handle> quads = Fleet::openQuads(kControllers);
  OrvexLib_Handle board = 0;
  if (OrvexLib_openBoard(OrvexSim::kBoardPort, 4.096, &board) != ORVEXLIB_OK) {
    std::fprintf(stderr, "the board did not open\n");
    return 1;
  }
  const double period = static_cast<double>(Floors::kHeartbeatPeriod) / 1000.0;
  double immediate = 0;  // the interval p99 with transfers immediate (the first case)
  for (const Case& each : kCases) {
    HalSim::I2c::setTransferTime(OrvexSim::kBoardPort, each.transferTime);
    drive(quads, board, each, 1.0);  // settled into the case
    HalSim::clearSentFrames();
    HalSim::I2c::clearTransfers();
    drive(quads, board, each, seconds);
    Beats beats = heartbeats();
    std::vector<double> rounds = roundIntervals();
    const Measures::Spread beat = Measures::spread(beats.intervals), late = Measures::spread(beats.lateness);
    const Measures::Spread round = Measures::spread(rounds);
    Figures::Row interval = Figures::floored(
        format("heartbeat interval p99 (p50 %.3f, max %.3f ms)", beat.median, beat.max), beat.p99, period, "ms", 3);
    if (&each == kCases) {
      immediate = beat.p99;
    } else {
      interval = Figures::judged(interval, format("<= %.3f ms, as immediate", immediate + kSameWithinMs),
                                 beat.p99 <= immediate + kSameWithinMs);
    }
    Figures::print(
        format("%d four-channel controllers and the board, every reading and input read every 20 ms, %s, %.0f s",
               kControllers, each.name, seconds),
        {interval, Figures::info("  intervals", format("%zu", beats.intervals.size())),
         Figures::floored(format("heartbeat behind its 100 ms grid, p99 (max %.3f ms)", late.max), late.p99, 0, "ms", 3),
         Figures::floored(format("board round period p99 (p50 %.1f, max %.1f ms)", round.median, round.max), round.p99,
                          roundFloorMs(each), "ms", 1),
         Figures::info("  rounds", format("%zu", rounds.size()))});
  }
  HalSim::I2c::setTransferTime(OrvexSim::kBoardPort, 0us);
  OrvexLib_close(board);
  Fleet::close(quads);
  return 0;
}
