/*
 * Hands a device's health from its serving thread to callers through two copies: write fills the
 * unpublished one and then advances the version, and readAt retries when the version moved while
 * it copied. readAt also overrides the stored state once its time limit has passed, so a stalled
 * writer shows without writing anything.
 */
#include "orvexlib/devices/Health.h"

#include "orvexlib/devices/MemoryOrders.h"

namespace OrvexLib {

using orders::acquire;
using orders::release;

Health HealthCell::readAt(Micros now, bool board) const {
  for (;;) {
    const std::uint32_t version = version_.load(acquire);
    const Copy& copy = copies_[version % 2];
    Health health{copy.changed.load(acquire),      copy.state.load(acquire),
                  copy.lastStatus.load(acquire),   copy.misses.load(acquire),
                  copy.rejects.load(acquire),      copy.late.load(acquire),
                  copy.sendFailures.load(acquire)};
    const Micros validUntil = copy.validUntil.load(acquire);
    if (version_.load(std::memory_order_relaxed) != version) continue;
    // A state is only as good as the thread that keeps it: one that is late
    // has not sent the heartbeats (or finished the transfers) it had to.
    if (validUntil != 0 && now > validUntil) {
      health.state = static_cast<std::int32_t>(board ? HealthState::NotAnswering
                                                     : HealthState::HeartbeatsFailing);
      // The change is dated to when the limit ran out, so later reads agree: a limit of 150000
      // read at 200000 or 300000 gives 150000 both times.
      health.changedMicros = validUntil;
    }
    return health;
  }
}

void HealthCell::write(const Health& health, Micros validUntil) {
  const std::uint32_t next = version_.load(std::memory_order_relaxed) + 1;
  Copy& copy = copies_[next % 2];
  copy.changed.store(health.changedMicros, release);
  copy.validUntil.store(validUntil, release);
  copy.state.store(health.state, release);
  copy.lastStatus.store(health.lastPlatformStatus, release);
  copy.misses.store(health.misses, release);
  copy.rejects.store(health.rejects, release);
  copy.late.store(health.lateReplies, release);
  copy.sendFailures.store(health.sendFailures, release);
  version_.store(next, release);
}

void HealthCell::reset() { write(Health{}, 0); }

}  // namespace OrvexLib
