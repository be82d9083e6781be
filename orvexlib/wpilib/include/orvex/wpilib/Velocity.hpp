// A channel's signed velocity from its successive encoder counts over their
// receive times, in ticks per second: each new count (a later receive time)
// gives the velocity since the one before. A reset forgets the last count,
// and the counts received before it, which may predate it.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "orvex/OrvexDevice.hpp"

namespace orvex::wpilib::detail {

class Velocity {
 public:
  // Takes a count received at `received`; one seen already, or of before a
  // reset, is left.
  void Update(double ticks, Microseconds received) {
    const std::lock_guard lock(mutex_);
    if (received <= notBefore_ || (based_ && received <= last_)) return;
    if (based_) {
      const double seconds = std::chrono::duration<double>(received - last_).count();
      ticksPerSecond_ = (ticks - lastTicks_) / seconds;
      received_ = received;
    }
    based_ = true;
    lastTicks_ = ticks;
    last_ = received;
  }

  // Starts again from the counts received after `since`, at 0.
  void Reset(Microseconds since) {
    const std::lock_guard lock(mutex_);
    based_ = false;
    ticksPerSecond_ = 0.0;
    received_ = Microseconds{};
    notBefore_ = since;
  }

  // The velocity and the receive time of its later count (0 before two).
  std::pair<double, Microseconds> Get() const {
    const std::lock_guard lock(mutex_);
    return {ticksPerSecond_, received_};
  }

 private:
  mutable std::mutex mutex_;
  bool based_ = false;
  double lastTicks_ = 0.0;
  Microseconds last_{};
  Microseconds notBefore_{};
  double ticksPerSecond_ = 0.0;
  Microseconds received_{};
};

}  // namespace orvex::wpilib::detail
