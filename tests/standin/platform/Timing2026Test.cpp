// The stand-in's clock and notifiers with the 2026 platform library's calls,
// as WPILib's simulation runs them: a paused clock moves only by steps, a
// step rings each alarm at its time and returns once the woken thread waits
// again, and the calls that end or move a wait end or move it. Every case
// runs on paused time, so that what it sees does not depend on the machine.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSim2026.h"
#include "standin/control/HalSim.h"
#include "tests/standin/platform/WakeLog.h"
#include "tests/support/Rows.h"
#include "tests/support/Wait.h"
#include "tests/support/platform/Frames.h"

namespace {

std::uint64_t now() {
  std::int32_t status = 0;
  return HAL_GetFPGATime(&status);
}

// A wake: the time the wait returned, and the clock then.
struct Wake {
  std::uint64_t returned;
  std::uint64_t clock;
};

// A thread that sleeps on a notifier as a robot program's loop does: it
// waits, notes the time the wait returned and the clock then, and with a
// period arms the next alarm a period after the last. `beforeEachWait` runs
// on it before every wait, `afterEachRing` after every ring.
class Sleeper : public TestWakes::WakeLog<Wake> {
 public:
  Sleeper(std::uint64_t firstAlarm, std::uint64_t period, std::function<void()> beforeEachWait = {},
          std::function<void()> afterEachRing = {})
      : period_(period), alarm_(firstAlarm), before_(std::move(beforeEachWait)),
        after_(std::move(afterEachRing)) {
    std::int32_t status = 0;
    notifier_ = HAL_InitializeNotifier(&status);
    HAL_SetNotifierName(notifier_, "Sleeper", &status);
    HAL_UpdateNotifierAlarm(notifier_, alarm_, &status);
    thread_ = std::thread([this] { run(); });
  }

  ~Sleeper() {
    std::int32_t status = 0;
    HAL_StopNotifier(notifier_, &status);
    thread_.join();
    HAL_CleanNotifier(notifier_);
  }

  HAL_NotifierHandle notifier() const { return notifier_; }

 private:
  void run() {
    std::int32_t status = 0;
    for (;;) {
      if (before_) before_();
      const std::uint64_t returned = HAL_WaitForNotifierAlarm(notifier_, &status);
      if (returned == 0) break;
      noteWake({returned, now()});
      if (after_) after_();
      if (period_ != 0) HAL_UpdateNotifierAlarm(notifier_, alarm_ += period_, &status);
    }
    noteEnded();
  }

  const std::uint64_t period_;
  std::uint64_t alarm_;
  const std::function<void()> before_;
  const std::function<void()> after_;
  HAL_NotifierHandle notifier_ = 0;
  std::thread thread_;
};

class Timing2026 : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    HALSIM_PauseTiming();
    base = now();
  }

  // The times of the sleeper's wakes after the base, each as the wait
  // returned it and as the clock read then.
  std::vector<std::uint64_t> wakesAfterBase(const Sleeper& sleeper) const {
    std::vector<std::uint64_t> times;
    for (const Wake& wake : sleeper.wakes()) {
      EXPECT_EQ(wake.clock, wake.returned);
      times.push_back(wake.returned - base);
    }
    return times;
  }

  std::uint64_t base = 0;
};

// --- steps ------------------------------------------------------------------

struct StepCase : TestRows::NamedRow {
  std::uint64_t firstAlarm;  // after the base
  std::uint64_t period;      // 0: once
  std::vector<std::uint64_t> steps;
  std::vector<std::uint64_t> wakes;  // after the base
};

class Steps2026 : public Timing2026, public ::testing::WithParamInterface<StepCase> {};

// What a step returns to has already happened: the woken thread is back in
// its wait, its wakes noted, each at its own alarm's time.
TEST_P(Steps2026, RingEachAlarmAtItsTimeAndReturnOnceTheThreadWaitsAgain) {
  const StepCase& row = GetParam();
  const Sleeper sleeper(base + row.firstAlarm, row.period);
  std::uint64_t stepped = 0;
  for (const std::uint64_t step : row.steps) {
    HALSIM_StepTiming(step);
    stepped += step;
    EXPECT_EQ(now(), base + stepped);
  }
  EXPECT_EQ(wakesAfterBase(sleeper), row.wakes);
}

INSTANTIATE_TEST_SUITE_P(
    Alarms, Steps2026,
    ::testing::Values(StepCase{{"InsideTheStep"}, 1000, 0, {5000}, {1000}},
                      StepCase{{"AtTheStepsEnd"}, 5000, 0, {5000}, {5000}},
                      StepCase{{"BeyondTheStep"}, 5001, 0, {5000}, {}},
                      StepCase{{"StepsOfZeroRingNothing"}, 1000, 0, {0, 0}, {}},
                      StepCase{{"EveryPeriodOfOneStep"}, 20000, 20000, {100000},
                               {20000, 40000, 60000, 80000, 100000}},
                      StepCase{{"PeriodsAcrossSteps"}, 20000, 20000, {30000, 30000, 30000},
                               {20000, 40000, 60000, 80000}}),
    TestRows::RowName{});

// --- waits ------------------------------------------------------------------

struct WaitCase : TestRows::NamedRow {
  std::function<void(std::uint64_t base)> run;
};

class Waits2026 : public Timing2026, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits2026, Behave) { GetParam().run(base); }

// A wait that ends with 0 ends the sleeper's loop.
void endsItsWait(const std::function<void(const Sleeper&)>& end) {
  const Sleeper sleeper(std::numeric_limits<std::uint64_t>::max(), 0);
  HALSIM_StepTiming(0);
  end(sleeper);
  EXPECT_TRUE(TestWait::eventually([&] { return sleeper.ended(); }));
  std::int32_t status = 0;
  EXPECT_EQ(HAL_WaitForNotifierAlarm(sleeper.notifier(), &status), 0u);  // and every wait after
  EXPECT_TRUE(sleeper.wakes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Waits2026,
    ::testing::Values(
        WaitCase{{"PausedClockStaysFrozen"},
                 [](std::uint64_t base) {
                   std::this_thread::sleep_for(std::chrono::milliseconds(2));
                   EXPECT_EQ(now(), base);
                   EXPECT_EQ(HALSIM_IsTimingPaused(), 1);
                 }},
        // WPILib's own tests step by 0 to let a robot program's loop reach its wait.
        WaitCase{{"StepOfZeroWaitsForTheThreadToBeInItsWait"},
                 [](std::uint64_t base) {
                   std::atomic<bool> waiting{false};
                   const Sleeper sleeper(base + 1000, 0, [&] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     waiting = true;
                   });
                   HALSIM_StepTiming(0);
                   EXPECT_TRUE(waiting);
                 }},
        WaitCase{{"UpdateToThePastRingsAtOnceWhilePaused"},
                 [](std::uint64_t base) {
                   const Sleeper sleeper(base + 1'000'000, 0);
                   HALSIM_StepTiming(0);
                   std::int32_t status = 0;
                   HAL_UpdateNotifierAlarm(sleeper.notifier(), base, &status);
                   EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                   EXPECT_EQ(sleeper.wakes()[0].returned, base);
                 }},
        WaitCase{{"CancelledAlarmNeverRings"},
                 [](std::uint64_t base) {
                   const Sleeper sleeper(base + 1000, 0);
                   HALSIM_StepTiming(0);
                   std::int32_t status = 0;
                   HAL_CancelNotifierAlarm(sleeper.notifier(), &status);
                   HALSIM_StepTiming(5000);
                   EXPECT_TRUE(sleeper.wakes().empty());
                 }},
        WaitCase{{"StopEndsTheWait"},
                 [](std::uint64_t) {
                   endsItsWait([](const Sleeper& sleeper) {
                     std::int32_t status = 0;
                     HAL_StopNotifier(sleeper.notifier(), &status);
                   });
                 }},
        WaitCase{{"CleanEndsTheWait"},
                 [](std::uint64_t) {
                   endsItsWait(
                       [](const Sleeper& sleeper) { HAL_CleanNotifier(sleeper.notifier()); });
                 }},
        // The woken thread is held after its ring: a step that waited for it
        // would not return.
        WaitCase{{"AsyncStepReturnsAtOnce"},
                 [](std::uint64_t base) {
                   std::mutex held;
                   std::unique_lock hold(held);
                   const Sleeper sleeper(base + 1000, 0, {}, [&] { std::lock_guard wait(held); });
                   HALSIM_StepTiming(0);
                   HALSIM_StepTimingAsync(5000);
                   EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                   EXPECT_EQ(sleeper.wakes()[0].returned, base + 5000);
                   hold.unlock();
                 }},
        WaitCase{{"ResumedWaitsRingOnRealTime"},
                 [](std::uint64_t base) {
                   const Sleeper sleeper(base + 2000, 0);
                   HALSIM_StepTiming(0);
                   HALSIM_ResumeTiming();
                   EXPECT_EQ(HALSIM_IsTimingPaused(), 0);
                   EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                   EXPECT_GE(sleeper.wakes()[0].returned, base + 2000);
                 }}),
    TestRows::RowName{});

// Alarms of several notifiers ring in time order, each seeing its own time.
TEST_F(Timing2026, NotifiersRingInTheOrderOfTheirAlarms) {
  std::mutex mutex;
  std::vector<std::uint64_t> order;
  const auto note = [&] {
    std::lock_guard lock(mutex);
    order.push_back(now() - base);
  };
  const Sleeper late(base + 3000, 0, {}, note);
  const Sleeper early(base + 1000, 2500, {}, note);
  HALSIM_StepTiming(5000);
  EXPECT_EQ(order, (std::vector<std::uint64_t>{1000, 3000, 3500}));
}

TEST_F(Timing2026, SimulationListsTheNotifiersAndTheirEarliestAlarm) {
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), std::numeric_limits<std::uint64_t>::max());
  std::int32_t status = 0;
  const HAL_NotifierHandle first = HAL_InitializeNotifier(&status);
  const HAL_NotifierHandle second = HAL_InitializeNotifier(&status);
  EXPECT_NE(first, second);
  HAL_UpdateNotifierAlarm(first, base + 3000, &status);
  HAL_UpdateNotifierAlarm(second, base + 1000, &status);
  EXPECT_EQ(HALSIM_GetNumNotifiers(), 2);
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 1000);
  HAL_CleanNotifier(second);
  EXPECT_EQ(HALSIM_GetNumNotifiers(), 1);
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 3000);
  HAL_CleanNotifier(first);
}

// WPILib's simulation waits for ever for a notifier's thread that never
// waits; the stand-in's step fails instead, naming it, within the limit.
TEST_F(Timing2026, AStepWaitingOnAThreadThatNeverWaitsFailsRatherThanHang) {
  // Forked, not executed again: under an emulator (qemu-user) the test
  // binary cannot run itself. The test starts no thread before the fork.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(
      {
        HalSim::setStepLimit(std::chrono::milliseconds(50));
        std::int32_t status = 0;
        const HAL_NotifierHandle notifier = HAL_InitializeNotifier(&status);
        HAL_SetNotifierName(notifier, "Idle", &status);
        HALSIM_StepTiming(1000);
      },
      "\"Idle\" is not done with its ring");
}

}  // namespace
