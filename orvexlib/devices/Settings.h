// The process-wide settings of the bus and board threads, read at each use,
// so that a change takes effect at once.
#pragma once

#include <atomic>
#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib::Settings {

struct Values {
  std::atomic<std::int32_t> pollExpiryMs{1000};
  std::atomic<std::int32_t> staleRounds{3};
  std::atomic<std::int32_t> lateReplyMs{20};
  std::atomic<std::int32_t> busPriority{0};       // 0 normal, 1-99 real time
  std::atomic<std::int32_t> priorityInEffect{0};  // what the running thread has
  std::atomic<std::int32_t> busBudgetPercent{80};
};

Values& values();

inline Micros pollExpiry() {
  return values().pollExpiryMs.load(std::memory_order_relaxed) * kMicrosPerMs;
}
inline int staleRounds() { return values().staleRounds.load(std::memory_order_relaxed); }
inline Micros lateReply() {
  return values().lateReplyMs.load(std::memory_order_relaxed) * kMicrosPerMs;
}
inline double busBudget() {
  return values().busBudgetPercent.load(std::memory_order_relaxed) / 100.0;
}

}  // namespace OrvexLib::Settings
