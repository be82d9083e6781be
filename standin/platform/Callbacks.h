// The stand-in platform's callback registries, as WPILib's desktop platform
// keeps them: a Register gives uid >= 1 (-1 for a null callback), a Cancel
// ignores uid <= 0, and each event runs every callback in registration order
// under one recursive lock, so a callback may register or cancel.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/HalSimShared.h"

namespace HalSim::detail {

template <typename Callback>
class Registry {
 public:
  std::int32_t add(Callback callback, void* param) {
    if (callback == nullptr) return -1;
    std::lock_guard lock(mutex_);
    entries_.push_back({++lastUid_, callback, param});
    any_ = true;
    return lastUid_;
  }

  void cancel(std::int32_t uid) {
    if (uid <= 0) return;
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [uid](const Entry& entry) { return entry.uid == uid; });
    any_ = !entries_.empty();
  }

  // Calls call(callback, param) for each callback registered, oldest first.
  template <typename Call>
  void each(Call call) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i) call(entries_[i].callback, entries_[i].param);
  }

  // Whether any callback is registered, without the lock (a hint for the
  // send path; a registration racing it may miss one frame).
  bool any() const { return any_.load(std::memory_order_acquire); }

 private:
  struct Entry {
    std::int32_t uid;
    Callback callback;
    void* param;
  };
  std::recursive_mutex mutex_;
  std::vector<Entry> entries_;
  std::int32_t lastUid_ = 0;
  std::atomic<bool> any_{false};
};

// The one registry of a callback type that belongs to one event (the CAN
// send, the CAN receive), never destroyed: platform calls may come until the
// process ends.
template <typename Callback>
Registry<Callback>& registryOf() {
  static auto* const registry = new Registry<Callback>;
  return *registry;
}

// The value a boolean value callback is given.
inline HAL_Value booleanValue(bool on) {
  HAL_Value value{};
  value.type = HAL_BOOLEAN;
  value.data.v_boolean = on ? 1 : 0;
  return value;
}

}  // namespace HalSim::detail
