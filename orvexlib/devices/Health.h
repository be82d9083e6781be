// A device's health as callers see it: what its traffic showed the bus
// thread last, and until when that holds. Written by the one thread that
// serves the device (the bus thread, or the board thread), read by any
// thread without a lock, the way a reading's cell is.
#pragma once

#include <atomic>
#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

// The states of the C header's ORVEXLIB_HEALTH_*.
enum class HealthState : std::int32_t {
  NotAsked = 0,
  Answering = 1,
  NotAnswering = 2,
  HeartbeatsFailing = 3,
  RepliesRejected = 4,
};

// What the serving thread counted; the layout of OrvexLib_Health.
struct Health {
  Micros changedMicros = 0;
  std::int32_t state = static_cast<std::int32_t>(HealthState::NotAsked);
  std::int32_t lastPlatformStatus = 0;
  std::uint32_t misses = 0;
  std::uint32_t rejects = 0;
  std::uint32_t lateReplies = 0;
  std::uint32_t sendFailures = 0;
};

class HealthCell {
 public:
  // The health as last written; past `validUntil` of the platform's clock
  // the serving thread has not looked for a heartbeat period: heartbeats
  // fail (a controller's) or transfers hang (a board's).
  Health readAt(Micros now, bool board) const;

  // Serving thread: the health now, holding until `validUntil`.
  void write(const Health& health, Micros validUntil);
  void reset();

 private:
  struct Copy {
    std::atomic<Micros> changed{0};
    std::atomic<Micros> validUntil{0};
    std::atomic<std::int32_t> state{0};
    std::atomic<std::int32_t> lastStatus{0};
    std::atomic<std::uint32_t> misses{0};
    std::atomic<std::uint32_t> rejects{0};
    std::atomic<std::uint32_t> late{0};
    std::atomic<std::uint32_t> sendFailures{0};
  };

  std::atomic<std::uint32_t> version_{0};
  Copy copies_[2];
};

}  // namespace OrvexLib
