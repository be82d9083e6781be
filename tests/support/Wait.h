// Waiting for what other threads (heartbeats) do, with a deadline generous
// enough for sanitizer builds and emulation on a loaded machine.
#pragma once

#include <chrono>
#include <ctime>

namespace TestWait {

// Polls `done` until it holds (true) or 5 s have passed (false). Naps with
// clock_nanosleep, not nanosleep: the naps must really pass on a thread whose
// nanosleep is instant (Sleeps::Instant) and stay out of the sleep log.
template <typename Condition>
bool eventually(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    const timespec nap{0, 5'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
  }
  return true;
}

}  // namespace TestWait
