// Waiting for what other threads (heartbeats) do, with a deadline generous
// enough for sanitizer builds and emulation on a loaded machine.
#pragma once

#include <chrono>
#include <thread>

namespace TestWait {

// Polls `done` until it holds (true) or 5 s have passed (false).
template <typename Condition>
bool eventually(Condition done) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace TestWait
