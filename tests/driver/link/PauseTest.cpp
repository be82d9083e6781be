#if !defined(_WIN32)
#include <pthread.h>
#include <signal.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "driver/link/Orvex.h"
#include "driver/link/Pause.h"
#include "tests/support/Sleeps.h"

namespace {

using namespace std::chrono_literals;

struct PauseCase {
  double seconds;
  std::int64_t wholeSeconds;  // -1: no sleep at all
  long nanoseconds;
};

void PrintTo(const PauseCase& row, std::ostream* out) { *out << row.seconds << " s"; }

class PauseLength : public ::testing::TestWithParam<PauseCase> {
 protected:
  void SetUp() override { Sleeps::clear(); }
};

// The pause counts whole milliseconds, truncated; nothing under 1 ms sleeps.
TEST_P(PauseLength, SleepsWholeMillisecondsOnce) {
  const PauseCase& row = GetParam();
  Sleeps::Instant instant;
  Orvex::delay(7, row.seconds);
  const auto sleeps = Sleeps::recordedOnThisThread();
  if (row.wholeSeconds < 0) {
    EXPECT_TRUE(sleeps.empty());
    return;
  }
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(static_cast<std::int64_t>(sleeps[0].time.tv_sec), row.wholeSeconds);
  EXPECT_EQ(sleeps[0].time.tv_nsec, row.nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(Durations, PauseLength,
                         ::testing::Values(PauseCase{0.0005, -1, 0}, PauseCase{0.000999, -1, 0},
                                           PauseCase{0.0, -1, 0}, PauseCase{-0.0, -1, 0},
                                           PauseCase{-1.0, -1, 0}, PauseCase{0.0019, 0, 1000000},
                                           PauseCase{0.0159, 0, 15000000},
                                           PauseCase{0.01, 0, 10000000},
                                           PauseCase{0.1, 0, 100000000},
                                           PauseCase{2.5, 2, 500000000}));

// Durations beyond any clock: no undefined conversion, no wrap into a short
// or negative sleep.
constexpr std::int64_t kLongestSeconds = std::min<std::int64_t>(
    std::numeric_limits<std::int64_t>::max() / 1000, std::numeric_limits<time_t>::max());

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, PauseLength,
    ::testing::Values(PauseCase{std::nan(""), -1, 0}, PauseCase{-std::nan(""), -1, 0},
                      PauseCase{-std::numeric_limits<double>::infinity(), -1, 0},
                      PauseCase{-1e300, -1, 0}, PauseCase{1e300, kLongestSeconds, 807000000},
                      PauseCase{std::numeric_limits<double>::infinity(), kLongestSeconds,
                                807000000}));

// Seconds to whole milliseconds: truncated toward zero, saturating at the
// 64-bit limits, NaN 0, with no undefined conversion on the way.
TEST(PauseMilliseconds, TruncateAndSaturate) {
  using Limits64 = std::numeric_limits<std::int64_t>;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    std::int64_t milliseconds;
  } rows[] = {
      {kNaN, 0},
      {-kNaN, 0},
      {kInf, Limits64::max()},
      {-kInf, Limits64::min()},
      {std::numeric_limits<double>::max(), Limits64::max()},
      {-std::numeric_limits<double>::max(), Limits64::min()},
      {9223372036854775.808, Limits64::max()},   // x 1000 is 2^63
      {9223372036854774.0, 9223372036854773760},  // just below
      {-9223372036854775.808, Limits64::min()},  // -2^63 itself fits
      {-1e16, Limits64::min()},
      {-0.0, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
      {0.000999999, 0},
      {0.0019, 1},
      {-0.0019, -1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Pause::toMilliseconds(row.seconds), row.milliseconds) << row.seconds;
  }
}

// Windows has no signal that interrupts a sleep: there nanosleep never fails
// with EINTR, and the retry is tested on Linux only.
#if !defined(_WIN32)
void ignoreSignal(int) {}

// One 0.5 s pause on a thread of its own, signalled while it sleeps until the
// seam shows a second sleep (or the pause is over): how long it took, and
// the sleeps it asked for.
struct Interrupted {
  std::chrono::steady_clock::duration elapsed{};
  std::vector<Sleeps::Request> sleeps;
};

Interrupted interruptedPause() {
  Sleeps::clear();
  std::atomic<bool> done{false};
  Interrupted result;
  std::thread thread([&] {
    const auto start = std::chrono::steady_clock::now();
    Orvex::delay(0, 0.5);
    result.elapsed = std::chrono::steady_clock::now() - start;
    done = true;
  });
  const std::thread::id sleeperId = thread.get_id();
  const auto sleepsOfSleeper = [&] {
    std::vector<Sleeps::Request> sleeps;
    for (const auto& request : Sleeps::recorded()) {
      if (request.thread == sleeperId) sleeps.push_back(request);
    }
    return sleeps;
  };
  while (!done && sleepsOfSleeper().size() < 2) {
    if (sleepsOfSleeper().size() == 1) pthread_kill(thread.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(20ms);
  }
  thread.join();
  result.sleeps = sleepsOfSleeper();
  return result;
}

// A signal that interrupts the sleep must not shorten the pause: the sleep
// goes on for what it had left.
TEST(Pause, SignalDoesNotShortenIt) {
  struct sigaction action {};
  action.sa_handler = ignoreSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: nanosleep fails with EINTR
  ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);

  // A loaded machine may let the pause end before a signal reaches it: such a
  // run shows nothing, and is made again.
  Interrupted run = interruptedPause();
  for (int attempt = 1; attempt < 5 && run.sleeps.size() < 2; ++attempt) run = interruptedPause();

  EXPECT_GE(run.elapsed, std::chrono::milliseconds(500));
  ASSERT_GE(run.sleeps.size(), 2u) << "the sleep was never interrupted";
  EXPECT_EQ(run.sleeps[0].time.tv_sec, 0);
  EXPECT_EQ(run.sleeps[0].time.tv_nsec, 500000000);
  // Each re-sleep asks for what the interrupted one had left, as the system
  // reported it: not necessarily less than its request, since the remainder
  // may exceed it by the timer's slack.
  for (std::size_t i = 1; i < run.sleeps.size(); ++i) {
    const Sleeps::Request& before = run.sleeps[i - 1];
    const Sleeps::Request& now = run.sleeps[i];
    ASSERT_TRUE(before.interrupted) << "sleep " << i - 1 << " ended, yet the pause slept again";
    EXPECT_EQ(now.time.tv_sec, before.left.tv_sec) << "sleep " << i;
    EXPECT_EQ(now.time.tv_nsec, before.left.tv_nsec) << "sleep " << i;
  }
}
#endif

}  // namespace
