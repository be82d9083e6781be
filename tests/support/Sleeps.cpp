/*
 * Defines nanosleep for the whole executable and logs each request under one mutex before the
 * thread's switch decides between returning 0 and really sleeping. A sleep cut short is matched to
 * its entry afterwards by serial number. Readers filter a copy of the log, so they hold the lock
 * only while copying.
 */
#include "tests/support/Sleeps.h"

#include <cerrno>
#include <mutex>

#include "tests/support/RealFunction.h"

namespace Sleeps {
namespace {

// Never deleted, so threads still sleeping during process exit find the mutex and log intact.
std::mutex& mutex() {
  static auto* const instance = new std::mutex;
  return *instance;
}

std::vector<Request>& log() {
  static auto* const instance = new std::vector<Request>;
  return *instance;
}

std::uint64_t calls = 0;  // under mutex()

thread_local bool instantHere = false;

// Records the remainder of the call `serial`, unless a clear() dropped it.
void recordInterrupted(std::uint64_t serial, const timespec& left) {
  std::lock_guard lock(mutex());
  // Newest first; after a clear() no serial matches and nothing is written.
  for (auto request = log().rbegin(); request != log().rend(); ++request) {
    if (request->serial != serial) continue;
    request->interrupted = true;
    request->left = left;
    return;
  }
}

}  // namespace

std::vector<Request> recorded() {
  std::lock_guard lock(mutex());
  return log();
}

std::vector<Request> recordedOnThisThread() {
  std::vector<Request> mine;
  for (const Request& request : recorded()) {
    if (request.thread == std::this_thread::get_id()) mine.push_back(request);
  }
  return mine;
}

void clear() {
  std::lock_guard lock(mutex());
  log().clear();
}

void setInstantOnThisThread(bool instant) { instantHere = instant; }

std::vector<std::int64_t> pausesOnThisThread() {
  std::vector<std::int64_t> pauses;
  for (const Request& request : recordedOnThisThread()) {
    // Widened before multiplying: 2 s and 5 ns give 2000000005, beyond 32 bits.
    pauses.push_back(std::int64_t{request.time.tv_sec} * 1'000'000'000 + request.time.tv_nsec);
  }
  return pauses;
}

}  // namespace Sleeps

extern "C" int nanosleep(const timespec* request, timespec* remaining) {
  using Real = int (*)(const timespec*, timespec*);
  static const Real real = TestSeams::realFunction<Real>("nanosleep");
  std::uint64_t serial = 0;
  {
    // Released before the real sleep, or one sleeper would block every other caller.
    std::lock_guard lock(Sleeps::mutex());
    serial = ++Sleeps::calls;
    Sleeps::log().push_back(
        {*request, std::this_thread::get_id(), std::chrono::steady_clock::now(), serial});
  }
  if (Sleeps::instantHere) return 0;
  const int result = real(request, remaining);
  if (result == -1 && errno == EINTR && remaining != nullptr) {
    // Locking in recordInterrupted may change errno, which the caller must still see as EINTR.
    const int interruption = errno;
    Sleeps::recordInterrupted(serial, *remaining);
    errno = interruption;
  }
  return result;
}
