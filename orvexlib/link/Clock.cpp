#include "orvexlib/link/Clock.h"

#include <atomic>

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

#include "platform/Platform.h"

namespace OrvexLib {
namespace {

// The platform's clock less the coarse monotonic one, as last noted.
std::atomic<Micros> offset{0};
std::atomic<int> simulated{-1};  // unknown until first asked

Micros coarseMicros() {
#if defined(_WIN32)
  return static_cast<Micros>(GetTickCount64()) * kMicrosPerMs;
#else
#if defined(CLOCK_MONOTONIC_COARSE)
  constexpr clockid_t kClock = CLOCK_MONOTONIC_COARSE;
#elif defined(CLOCK_MONOTONIC_RAW_APPROX)
  constexpr clockid_t kClock = CLOCK_MONOTONIC_RAW_APPROX;
#else
  constexpr clockid_t kClock = CLOCK_MONOTONIC;
#endif
  timespec now{};
  clock_gettime(kClock, &now);
  return static_cast<Micros>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
#endif
}

}  // namespace

Micros platformMicros() {
  try {
    return static_cast<Micros>(Platform::nowMicros());
  } catch (...) {
    // A platform that cannot tell its time: the coarse clock, placed where
    // the platform's stood at the last note, keeps the schedule going.
    return coarseMicros() + offset.load(std::memory_order_relaxed);
  }
}

bool simulatedPlatform() {
  int known = simulated.load(std::memory_order_relaxed);
  if (known < 0) {
    bool simulation = false;
    try {
      simulation = Platform::simulated();
    } catch (...) {
    }
    known = simulation ? 1 : 0;
    simulated.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

Micros readingMicros() {
  if (simulatedPlatform()) return platformMicros();
  return coarseMicros() + offset.load(std::memory_order_relaxed);
}

void noteClocks() {
  const Micros coarse = coarseMicros();
  offset.store(platformMicros() - coarse, std::memory_order_relaxed);
}

}  // namespace OrvexLib
