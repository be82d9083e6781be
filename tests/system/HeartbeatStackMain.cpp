// How much of its stack a heartbeat thread uses, against the size it is given.
// Runs the heartbeat loop on a stack of Orvex::kHeartbeatStackBytes filled with
// a pattern, on the simulated platform with everything that a send can pass
// through switched on (recording, a simulated controller, the CAN trace) and
// the system active (both looks at the system state, then the beat). After a
// few cycles the loop is parked in its pause, and the part of the pattern
// overwritten is what the thread used, thread-local storage included. Fails
// unless that is at most a quarter of the stack: the margin left for the
// robot's platform library, which a desktop cannot measure. (Not under the
// thread sanitizer, which needs far larger stacks and raises every thread's.)
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "driver/link/Heartbeat.h"
#include "driver/link/Orvex.h"
#include "standin/control/HalSim.h"
#include "simulation/devices/OrvexSim.h"

namespace {

constexpr unsigned char kPaint = 0xA5;
constexpr int kCycles = 5;
constexpr int kDevice = 7;
constexpr std::size_t kMargin = 4;

thread_local bool measured = false;
thread_local int pauses = 0;
std::atomic<bool> parked{false};

void* beat(void*) {
  measured = true;
  Orvex::Run(1, false, kDevice);
  return nullptr;
}

}  // namespace

// The measured thread's pauses are counted; after kCycles it stays parked in
// one, so that its stack no longer changes while it is read.
extern "C" int nanosleep(const timespec* request, timespec* remaining) {
  using Real = int (*)(const timespec*, timespec*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "nanosleep"));
  if (measured && ++pauses == kCycles) {
    parked.store(true, std::memory_order_release);
    for (;;) pause();
  }
  return real(request, remaining);
}

int main() {
#if defined(__SANITIZE_THREAD__)
  std::puts("skipped: the thread sanitizer needs more stack than a heartbeat is given");
  return 77;
#endif
  const std::size_t size = Orvex::kHeartbeatStackBytes;
  const long page = sysconf(_SC_PAGESIZE);
  auto* stack = static_cast<unsigned char*>(std::aligned_alloc(static_cast<std::size_t>(page), size));
  if (stack == nullptr) return 2;
  std::memset(stack, kPaint, size);

  HalSim::setSystemActive(HalSim::SystemActive::Active);
  OrvexSim::addQuad(kDevice);
  OrvexSim::startTrace("/dev/null");

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, stack, size);
  pthread_t thread{};
  if (pthread_create(&thread, &attributes, beat, nullptr) != 0) return 2;
  pthread_attr_destroy(&attributes);
  while (!parked.load(std::memory_order_acquire)) {
    const timespec nap{0, 10'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
  }

  // The stack grows down: the lowest byte changed marks the deepest use.
  std::size_t untouched = 0;
  while (untouched < size && stack[untouched] == kPaint) ++untouched;
  const std::size_t used = size - untouched;
  std::printf("heartbeat stack: %zu of %zu bytes used (%.1f %%), margin %zux asked\n", used, size,
              100.0 * static_cast<double>(used) / static_cast<double>(size), kMargin);
  // The thread stays parked on this stack until the process ends.
  return used * kMargin <= size ? 0 : 1;
}
