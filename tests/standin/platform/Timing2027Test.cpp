// The stand-in's clock and notifiers with the 2027 platform library's calls
// and wpiutil's waits, as WPILib's simulation runs them: a paused clock moves
// only by steps and hands out no ring but a step's, a step rings each alarm
// at its time and returns once the ring is acknowledged, and the calls that
// end or move a wait end or move it. Every case runs on paused time, so that
// what it sees does not depend on the machine.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSim2027.h"
#include "platform/Waits2027.h"
#include "standin/control/HalSim.h"
#include "standin/control/HalSimFaults.h"
#include "tests/standin/platform/WakeLog.h"
#include "tests/support/Rows.h"
#include "tests/support/Wait.h"
#include "tests/support/platform/Frames.h"

namespace {

constexpr WPI_Handle kDestroyed = 0x80000000u;

void arm(HAL_NotifierHandle notifier, std::uint64_t at, std::uint64_t interval, bool ack = true) {
  std::int32_t status = 0;
  HAL_SetNotifierAlarm(notifier, at, interval, /*absolute=*/1, ack ? 1 : 0, &status);
}

void acknowledge(HAL_NotifierHandle notifier) {
  std::int32_t status = 0;
  HAL_AcknowledgeNotifierAlarm(notifier, &status);
}

std::int32_t overrun(HAL_NotifierHandle notifier) {
  std::int32_t status = 0;
  return HAL_GetNotifierOverrun(notifier, &status);
}

// How a sleeper's loop acknowledges its rings: as wpi::Notifier does (a
// repeating alarm, acknowledged after each ring) or as TimedRobot does (the
// next alarm armed with the acknowledgement).
enum class Loop { Repeating, Rearming };

// A thread that sleeps on a notifier as a robot program's loop does: it
// waits, notes the clock, runs `afterEachRing`, then acknowledges.
class Sleeper : public TestWakes::WakeLog<std::uint64_t> {
 public:
  Sleeper(std::uint64_t firstAlarm, std::uint64_t period, Loop loop = Loop::Repeating,
          std::function<void()> afterEachRing = {})
      : period_(period), alarm_(firstAlarm), loop_(loop), after_(std::move(afterEachRing)) {
    std::int32_t status = 0;
    notifier_ = HAL_CreateNotifier(&status);
    const WPI_String name{"Sleeper", 7};
    HAL_SetNotifierName(notifier_, &name, &status);
    arm(notifier_, alarm_, loop_ == Loop::Repeating ? period_ : 0);
    thread_ = std::thread([this] { run(); });
  }

  ~Sleeper() {
    HAL_DestroyNotifier(notifier_);
    thread_.join();
  }

  HAL_NotifierHandle notifier() const { return notifier_; }

 private:
  void run() {
    while (WPI_WaitForObject(static_cast<WPI_Handle>(notifier_)) != 0) {
      noteWake(HAL_GetMonotonicTime());
      if (after_) after_();
      if (loop_ == Loop::Rearming && period_ != 0) {
        arm(notifier_, alarm_ += period_, 0);
      } else {
        acknowledge(notifier_);
      }
    }
    noteEnded();
  }

  const std::uint64_t period_;
  std::uint64_t alarm_;
  const Loop loop_;
  const std::function<void()> after_;
  HAL_NotifierHandle notifier_ = 0;
  std::thread thread_;
};

class Timing2027 : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    HALSIM_PauseTiming();
    base = HAL_GetMonotonicTime();
  }

  std::vector<std::uint64_t> wakesAfterBase(const Sleeper& sleeper) const {
    std::vector<std::uint64_t> times;
    for (const std::uint64_t wake : sleeper.wakes()) times.push_back(wake - base);
    return times;
  }

  std::uint64_t base = 0;
};

// --- steps ------------------------------------------------------------------

struct StepCase : TestRows::NamedRow {
  std::uint64_t firstAlarm;  // after the base
  std::uint64_t period;      // 0: once
  Loop loop;
  std::vector<std::uint64_t> steps;
  std::vector<std::uint64_t> wakes;  // after the base
};

class Steps2027 : public Timing2027, public ::testing::WithParamInterface<StepCase> {};

// What a step returns to has already happened: the woken thread saw the
// clock at its alarm's time and acknowledged.
TEST_P(Steps2027, RingEachAlarmAtItsTimeAndReturnOnceAcknowledged) {
  const StepCase& row = GetParam();
  const Sleeper sleeper(base + row.firstAlarm, row.period, row.loop);
  std::uint64_t stepped = 0;
  for (const std::uint64_t step : row.steps) {
    HALSIM_StepTiming(step);
    stepped += step;
    EXPECT_EQ(HAL_GetMonotonicTime(), base + stepped);
  }
  EXPECT_EQ(wakesAfterBase(sleeper), row.wakes);
  EXPECT_EQ(overrun(sleeper.notifier()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Alarms, Steps2027,
    ::testing::Values(
        StepCase{{"InsideTheStep"}, 1000, 0, Loop::Repeating, {5000}, {1000}},
        StepCase{{"AtTheStepsEnd"}, 5000, 0, Loop::Repeating, {5000}, {5000}},
        StepCase{{"BeyondTheStep"}, 5001, 0, Loop::Repeating, {5000}, {}},
        StepCase{{"StepsOfZeroRingNothing"}, 1000, 0, Loop::Repeating, {0, 0}, {}},
        // Paused, an alarm armed in the past waits for a step that moves.
        StepCase{{"AlarmInThePastRingsAtTheNextStep"}, 0, 0, Loop::Repeating, {0, 10}, {0}},
        StepCase{{"EveryIntervalOfOneStep"}, 20000, 20000, Loop::Repeating, {100000},
                 {20000, 40000, 60000, 80000, 100000}},
        StepCase{{"EveryRearmingOfOneStep"}, 20000, 20000, Loop::Rearming, {100000},
                 {20000, 40000, 60000, 80000, 100000}},
        StepCase{{"IntervalsAcrossSteps"}, 20000, 20000, Loop::Repeating, {30000, 30000, 30000},
                 {20000, 40000, 60000, 80000}}),
    TestRows::RowName{});

// --- waits ------------------------------------------------------------------

struct WaitCase : TestRows::NamedRow {
  std::function<void(std::uint64_t base)> run;
};

class Waits2027 : public Timing2027, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits2027, Behave) { GetParam().run(base); }

INSTANTIATE_TEST_SUITE_P(
    Calls, Waits2027,
    ::testing::Values(
        WaitCase{{"PausedClockStaysFrozen"},
                 [](std::uint64_t base) {
                   std::this_thread::sleep_for(std::chrono::milliseconds(2));
                   EXPECT_EQ(HAL_GetMonotonicTime(), base);
                   EXPECT_EQ(HALSIM_IsTimingPaused(), 1);
                 }},
        // The ring comes from an asynchronous step, which does not wait: a
        // step of 0 then waits for its acknowledgement.
        WaitCase{{"StepOfZeroWaitsForTheAcknowledgement"},
                 [](std::uint64_t base) {
                   std::atomic<bool> done{false};
                   const Sleeper sleeper(base + 1000, 0, Loop::Repeating, [&] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     done = true;
                   });
                   HALSIM_StepTimingAsync(1000);
                   HALSIM_StepTiming(0);
                   EXPECT_TRUE(done);
                 }},
        WaitCase{{"DestroyEndsTheWait"},
                 [](std::uint64_t) {
                   auto sleeper = std::make_unique<Sleeper>(
                       std::numeric_limits<std::uint64_t>::max(), 0);
                   const WPI_Handle handle = static_cast<WPI_Handle>(sleeper->notifier());
                   HAL_DestroyNotifier(sleeper->notifier());
                   EXPECT_TRUE(TestWait::eventually([&] { return sleeper->ended(); }));
                   EXPECT_EQ(WPI_WaitForObject(handle), 0);  // and every wait after
                   sleeper.reset();
                 }},
        // The woken thread is held before it acknowledges: a step that
        // waited for it would not return.
        WaitCase{{"AsyncStepReturnsAtOnce"},
                 [](std::uint64_t base) {
                   std::mutex held;
                   std::unique_lock hold(held);
                   const Sleeper sleeper(base + 1000, 0, Loop::Repeating,
                                         [&] { std::lock_guard wait(held); });
                   HALSIM_StepTimingAsync(5000);
                   EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                   EXPECT_EQ(sleeper.wakes()[0], base + 5000);
                   hold.unlock();
                 }},
        WaitCase{{"ResumedAlarmsRingOnRealTime"},
                 [](std::uint64_t base) {
                   const Sleeper sleeper(base + 2000, 0);
                   HALSIM_ResumeTiming();
                   EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                   EXPECT_GE(sleeper.wakes()[0], base + 2000);
                 }},
        // One wait returns every object signalled (taking their signals) and
        // every one destroyed, marked.
        WaitCase{{"WaitForObjectsReportsEachObject"},
                 [](std::uint64_t base) {
                   std::int32_t status = 0;
                   const HAL_NotifierHandle notifier = HAL_CreateNotifier(&status);
                   arm(notifier, base + 1000, 0);
                   const WPI_EventHandle event = WPI_MakeEvent(0, 0);
                   const HAL_NotifierHandle gone = HAL_CreateNotifier(&status);
                   HAL_DestroyNotifier(gone);
                   HALSIM_StepTimingAsync(1000);
                   WPI_SetEvent(event);
                   const WPI_Handle handles[] = {static_cast<WPI_Handle>(notifier), event,
                                                 static_cast<WPI_Handle>(gone)};
                   WPI_Handle signaled[3] = {};
                   EXPECT_EQ(WPI_WaitForObjects(handles, 3, signaled), 3);
                   EXPECT_EQ(signaled[0], handles[0]);
                   EXPECT_EQ(signaled[1], event);
                   EXPECT_EQ(signaled[2], handles[2] | kDestroyed);
                   int timedOut = 0;
                   EXPECT_EQ(WPI_WaitForObjectsTimeout(handles, 2, signaled, 0.001, &timedOut), 0);
                   EXPECT_EQ(timedOut, 1);
                   acknowledge(notifier);
                   HAL_DestroyNotifier(notifier);
                 }},
        // A repeating alarm due while its last ring is unacknowledged is
        // dropped, uncounted; one the platform hands out late counts the
        // intervals it skipped.
        WaitCase{{"OverrunCountsLateAlarmsButNotDroppedOnes"},
                 [](std::uint64_t base) {
                   std::int32_t status = 0;
                   const HAL_NotifierHandle notifier = HAL_CreateNotifier(&status);
                   arm(notifier, base + 1000, 1000);
                   HALSIM_StepTimingAsync(1000);
                   HALSIM_StepTimingAsync(3000);
                   acknowledge(notifier);
                   EXPECT_EQ(overrun(notifier), 0);
                   EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 5000);
                   // Due at 5000, handed out at 7500: 6000 and 7000 skipped.
                   HalSim::jumpClock(std::chrono::microseconds(3500));
                   HALSIM_StepTimingAsync(0);
                   EXPECT_EQ(overrun(notifier), 2);
                   EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 8000);
                   HAL_DestroyNotifier(notifier);
                 }}),
    TestRows::RowName{});

TEST_F(Timing2027, SimulationListsTheNotifiersAndTheirEarliestAlarm) {
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), std::numeric_limits<std::uint64_t>::max());
  std::int32_t status = 0;
  const HAL_NotifierHandle first = HAL_CreateNotifier(&status);
  const HAL_NotifierHandle second = HAL_CreateNotifier(&status);
  WPI_MakeEvent(0, 0);  // not a notifier
  arm(first, base + 3000, 0);
  arm(second, base + 1000, 0);
  EXPECT_EQ(HALSIM_GetNumNotifiers(), 2);
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 1000);
  HAL_DestroyNotifier(second);
  EXPECT_EQ(HALSIM_GetNumNotifiers(), 1);
  EXPECT_EQ(HALSIM_GetNextNotifierTimeout(), base + 3000);
  HAL_DestroyNotifier(first);
}

// A step with a notifier that rang and that nobody waits on.
void stepPastAnAlarmNobodyAcknowledges() {
  HalSim::setStepLimit(std::chrono::milliseconds(50));
  std::int32_t status = 0;
  const HAL_NotifierHandle notifier = HAL_CreateNotifier(&status);
  const WPI_String name{"Idle", 4};
  HAL_SetNotifierName(notifier, &name, &status);
  arm(notifier, HAL_GetMonotonicTime() + 10, 0);
  HALSIM_StepTiming(1000);
}

// WPILib's simulation waits for ever for a ring nobody acknowledges; the
// stand-in's step fails instead, naming the notifier, within the limit.
TEST_F(Timing2027, AStepWaitingOnARingNeverAcknowledgedFailsRatherThanHang) {
  // Forked, not executed again: under an emulator (qemu-user) the test
  // binary cannot run itself. The test starts no thread before the fork.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(stepPastAnAlarmNobodyAcknowledges(), "\"Idle\" is not done with its ring");
}

}  // namespace
