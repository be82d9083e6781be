// A create whose heartbeat thread cannot start. This executable replaces
// pthread_create (to fail once on request) and the global operator new and
// delete (to see what the failed start left allocated), so it runs alone.
#include <pthread.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/Platform.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/driver/small/SmallTest.h"
#include "tests/support/RealFunction.h"
#include "tests/support/Stdout.h"

namespace {

// Allocations made by the test thread while `watching`: every one until the
// thread start is refused, then only their releases. Plain arrays, since
// operator new must not allocate.
constexpr std::size_t kMaxWatched = 64;
thread_local bool watching = false;
thread_local bool startRefused = false;
thread_local std::array<void*, kMaxWatched> watched{};
thread_local std::size_t watchedCount = 0;
thread_local std::array<void*, kMaxWatched> liveAtRefusal{};
thread_local std::size_t liveAtRefusalCount = 0;
thread_local std::size_t allocatedBeforeRefusal = 0;

thread_local bool refuseNextStart = false;

void forget(std::array<void*, kMaxWatched>& pointers, std::size_t& count, void* pointer) {
  for (std::size_t i = 0; i < count; ++i) {
    if (pointers[i] == pointer) {
      pointers[i] = pointers[--count];
      return;
    }
  }
}

}  // namespace

void* operator new(std::size_t size) {
  void* const pointer = std::malloc(size == 0 ? 1 : size);
  if (pointer == nullptr) throw std::bad_alloc();
  if (watching && !startRefused && watchedCount < kMaxWatched) watched[watchedCount++] = pointer;
  return pointer;
}

void operator delete(void* pointer) noexcept {
  if (watching) {
    forget(watched, watchedCount, pointer);
    forget(liveAtRefusal, liveAtRefusalCount, pointer);
  }
  std::free(pointer);
}

void operator delete(void* pointer, std::size_t /*size*/) noexcept { operator delete(pointer); }

// Refuses the next thread start of the calling thread as the C library does
// when it is out of threads; every other start goes to the real one.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  if (refuseNextStart) {
    refuseNextStart = false;
    startRefused = true;
    liveAtRefusal = watched;
    liveAtRefusalCount = watchedCount;
    allocatedBeforeRefusal = watchedCount;
    return EAGAIN;
  }
  using Real = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Real real = TestSeams::realFunction<Real>("pthread_create");
  return real(thread, attributes, routine, argument);
}

namespace {

using HeartbeatStartFailure = SmallTest::SmallTest;

TEST_F(HeartbeatStartFailure, ReportsAndFreesTheThreadObject) {
  CapturedStdout out;
  Orvex::HeartbeatThread earlier{};
  OrvexSmallJNI::task = &earlier;
  const std::size_t threads = TestThreads::count();
  // The simulation's own records would stay allocated; they are not the point here.
  HalSim::setRecording(false);
  // The simulated bus sets itself up (and starts its own thread) at the first
  // frame; let that happen before watching.
  OrvexSmallJNI::c_OrvexSmall_configureMotor(0, 100);
  bool stop = true;

  constexpr std::int32_t kOpened = 77;
  HalSim::setNextHandle(kOpened);

  refuseNextStart = true;
  watching = true;
  const std::int32_t handle = OrvexSmallJNI::c_OrvexSmall_create(30, 100, stop);
  // The platform's own record of the handle it opened is not the driver's.
  Platform::releaseDevice(kOpened);
  watching = false;

  EXPECT_EQ(handle, 0);
  EXPECT_EQ(out.text(), "Orvex could not be initialized\n");
  EXPECT_TRUE(startRefused) << "the create never tried to start a thread";
  EXPECT_EQ(OrvexSmallJNI::deviceID, 30);
  EXPECT_EQ(OrvexSmallJNI::task, &earlier);
  EXPECT_EQ(TestThreads::count(), threads);
  // What was allocated for the thread (at least its object) before its start
  // failed is gone again.
  EXPECT_GE(allocatedBeforeRefusal, 1u);
  EXPECT_EQ(liveAtRefusalCount, 0u) << "allocations made for the thread were not freed";
}

}  // namespace
