// The platform's alarm (Platform::createAlarm and the rest) on the stand-in,
// as the device API's bus thread sleeps on it: it rings at its time in a step
// that waits for the sleeper, a wake from another thread rings at the next
// step (at once on a running clock), and a destroyed alarm ends its
// sleeper's loop. On paused time, both generations.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HalSimCallbacks.h"
#include "platform/Platform.h"
#include "standin/control/HalSim.h"
#include "tests/standin/platform/WakeLog.h"
#include "tests/support/Rows.h"
#include "tests/support/Wait.h"
#include "tests/support/platform/Frames.h"

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

Platform::Alarm created() {
  Platform::Alarm alarm;
  std::int32_t status = 99;
  EXPECT_TRUE(Platform::createAlarm(alarm, "Sleeper", &status));
  EXPECT_EQ(status, 0);
  return alarm;
}

// A thread that sleeps on an alarm as the bus thread does: each time it
// rings (or is woken) it notes the clock and arms the next, `period` later
// (none for 0).
class Sleeper : public TestWakes::WakeLog<std::uint64_t> {
 public:
  Sleeper(std::uint64_t firstAlarm, std::uint64_t period) : alarm_(created()), period_(period) {
    Platform::armAlarm(alarm_, firstAlarm);
    thread_ = std::thread([this, firstAlarm] { run(firstAlarm); });
  }

  ~Sleeper() {
    Platform::destroyAlarm(alarm_);
    thread_.join();
  }

  Platform::Alarm& alarm() { return alarm_; }

 private:
  void run(std::uint64_t next) {
    while (Platform::waitAlarm(alarm_)) {
      noteWake(Platform::nowMicros());
      next = period_ == 0 ? kNever : next + period_;
      Platform::armAlarm(alarm_, next);
    }
    noteEnded();
  }

  Platform::Alarm alarm_;
  const std::uint64_t period_;
  std::thread thread_;
};

class AlarmSim : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    HALSIM_PauseTiming();
    base = Platform::nowMicros();
  }

  std::uint64_t base = 0;
};

struct AlarmCase : TestRows::NamedRow {
  std::function<void(std::uint64_t base)> run;
};

class Alarms : public AlarmSim, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(Alarms, Behave) { GetParam().run(base); }

std::vector<std::uint64_t> after(std::uint64_t base, const std::vector<std::uint64_t>& times) {
  std::vector<std::uint64_t> offsets;
  for (const std::uint64_t time : times) offsets.push_back(time - base);
  return offsets;
}

// The wake is an alarm for the soonest time, which arming replaces.
void wakeBeforeArmingAgain(std::uint64_t base) {
  Platform::Alarm alarm = created();
  Platform::wakeAlarm(alarm);
  Platform::armAlarm(alarm, base + 1000);
  std::thread stepper([] { HALSIM_StepTiming(2000); });
  EXPECT_TRUE(Platform::waitAlarm(alarm));
  EXPECT_EQ(Platform::nowMicros(), base + 1000);
  Platform::destroyAlarm(alarm);  // (the step waits for the ring's end)
  stepper.join();
}

// Paused, a wake rings at the next step, at its start (a microsecond into it
// on 2026, where a due alarm would ring at once), not before.
void wakeRingsAtTheNextStep(std::uint64_t base) {
  Sleeper sleeper(kNever, 0);
  HALSIM_StepTiming(0);
  Platform::wakeAlarm(sleeper.alarm());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(sleeper.wakes().empty());
  HALSIM_StepTiming(1000);
  EXPECT_EQ(after(base, sleeper.wakes()),
            (std::vector<std::uint64_t>{Platform::soonestAlarm() - Platform::nowMicros()}));
}

INSTANTIATE_TEST_SUITE_P(
    Uses, Alarms,
    ::testing::Values(
        AlarmCase{{"RingsAtItsTimeInAStepThatWaitsForTheSleeper"},
                  [](std::uint64_t base) {
                    Sleeper sleeper(base + 1000, 0);
                    HALSIM_StepTiming(5000);
                    EXPECT_EQ(after(base, sleeper.wakes()), (std::vector<std::uint64_t>{1000}));
                  }},
        AlarmCase{{"ArmedAgainAtEachRingRingsEachTime"},
                  [](std::uint64_t base) {
                    Sleeper sleeper(base + 20000, 20000);
                    HALSIM_StepTiming(100000);
                    EXPECT_EQ(after(base, sleeper.wakes()),
                              (std::vector<std::uint64_t>{20000, 40000, 60000, 80000, 100000}));
                  }},
        AlarmCase{{"WakeRingsAtTheNextStep"}, wakeRingsAtTheNextStep},
        AlarmCase{{"WakeEndsAWaitInProgressOnARunningClock"},
                  [](std::uint64_t) {
                    HALSIM_ResumeTiming();
                    Sleeper sleeper(kNever, 0);
                    Platform::wakeAlarm(sleeper.alarm());
                    EXPECT_TRUE(TestWait::eventually([&] { return !sleeper.wakes().empty(); }));
                  }},
        AlarmCase{{"WakeBeforeArmingAgain"}, wakeBeforeArmingAgain},
        AlarmCase{{"DestroyEndsTheSleepersLoop"},
                  [](std::uint64_t) {
                    auto sleeper = std::make_unique<Sleeper>(kNever, 0);
                    HALSIM_StepTiming(0);
                    const Platform::Alarm alarm = sleeper->alarm();
                    Platform::destroyAlarm(sleeper->alarm());
                    EXPECT_TRUE(TestWait::eventually([&] { return sleeper->ended(); }));
                    EXPECT_FALSE(Platform::waitAlarm(alarm));  // and every wait after
                    EXPECT_TRUE(sleeper->wakes().empty());
                  }}),
    TestRows::RowName{});

// Every platform call the alarm makes can be made to throw.
struct ThrowCase : TestRows::NamedRow {
  HalSim::Call call;
  std::function<void(Platform::Alarm&)> invoke;
};

class AlarmThrows : public AlarmSim, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(AlarmThrows, WhenAsked) {
  Platform::Alarm alarm = created();
  HalSim::throwOnNextCallOnThisThread(GetParam().call);
  EXPECT_THROW(GetParam().invoke(alarm), std::runtime_error);
  EXPECT_NO_THROW(GetParam().invoke(alarm));
}

void create(Platform::Alarm& alarm) {
  std::int32_t status = 0;
  Platform::createAlarm(alarm, "Other", &status);
}

// On a running clock, where an alarm already due rings at once.
void dueWait(Platform::Alarm& alarm) {
  HALSIM_ResumeTiming();
  Platform::armAlarm(alarm, 0);
  Platform::waitAlarm(alarm);
}

const ThrowCase kThrowCases[] = {
    {{"Create"}, HalSim::Call::CreateNotifier, create},
    {{"Name"}, HalSim::Call::SetNotifierName, create},
    {{"Arm"}, HalSim::Call::SetNotifierAlarm,
     [](Platform::Alarm& alarm) { Platform::armAlarm(alarm, 0); }},
    {{"Wait"}, HalSim::Call::WaitForNotifier, dueWait},
    {{"Wake"}, HalSim::Call::SetNotifierAlarm,
     [](Platform::Alarm& alarm) { Platform::wakeAlarm(alarm); }},
#if ORVEX_PLATFORM == 2026
    {{"Stop"}, HalSim::Call::StopNotifier, Platform::destroyAlarm},
#endif
    {{"Destroy"}, HalSim::Call::DestroyNotifier, Platform::destroyAlarm},
};

INSTANTIATE_TEST_SUITE_P(Calls, AlarmThrows, ::testing::ValuesIn(kThrowCases), TestRows::RowName{});

}  // namespace
