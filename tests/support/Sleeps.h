// A seam over nanosleep: the test executable provides nanosleep itself, records
// every request, and either passes it on to the C library or returns at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

namespace Sleeps {

struct Request {
  timespec time;  // what the caller asked for
  std::thread::id thread;
  std::chrono::steady_clock::time_point when;  // when it was asked for
  std::uint64_t serial = 0;                    // its place among every call
  // A sleep a signal cut short (EINTR): what the system said it had left.
  bool interrupted = false;
  timespec left{};
};

// Every nanosleep call of the process, oldest first.
std::vector<Request> recorded();
// Only the calls made by the calling thread.
std::vector<Request> recordedOnThisThread();
void clear();

// The pauses the calling thread asked nanosleep for, in nanoseconds each.
std::vector<std::int64_t> pausesOnThisThread();

// While on, nanosleep calls of the calling thread return 0 at once instead of
// sleeping (heartbeat threads keep their real period).
void setInstantOnThisThread(bool instant);

// Scoped form of setInstantOnThisThread(true).
class Instant {
 public:
  Instant() { setInstantOnThisThread(true); }
  ~Instant() { setInstantOnThisThread(false); }
  Instant(const Instant&) = delete;
  Instant& operator=(const Instant&) = delete;
};

}  // namespace Sleeps
