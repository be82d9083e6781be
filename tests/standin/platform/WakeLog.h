#pragma once

// What a test's sleeping thread saw: each wake, in order, and whether its
// wait loop ended. The sleeper writes it; the test's thread reads it.

#include <mutex>
#include <vector>

namespace TestWakes {

template <typename Wake>
class WakeLog {
 public:
  std::vector<Wake> wakes() const {
    std::lock_guard lock(mutex_);
    return wakes_;
  }

  bool ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 protected:
  void noteWake(const Wake& wake) {
    std::lock_guard lock(mutex_);
    wakes_.push_back(wake);
  }

  void noteEnded() {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Wake> wakes_;
  bool ended_ = false;
};

}  // namespace TestWakes
