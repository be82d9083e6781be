// The robot's enabled state as the Driver Station's, simulated.
#include "sim/platform/SystemState.h"

#include <atomic>
#include <chrono>

#include "platform/HalSimShared.h"
#include "sim/platform/Callbacks.h"
#include "sim/platform/Export.h"
#include "sim/platform/State.h"

namespace HalSim::detail {
namespace {

// Allocated once and never destroyed, so that callbacks can still be run or cancelled while the
// process is ending.
Registry<HAL_NotifyCallback>& enabledCallbacks() {
  static auto* const registry = new Registry<HAL_NotifyCallback>;
  return *registry;
}

// Unlike systemActive(), this neither raises a requested fault nor advances the alternation; the
// alternating mode counts as enabled.
bool enabledNow() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.systemActive != SystemActive::Inactive;
}

}  // namespace

bool systemActive() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // May throw; the guard then releases the lock on the way out.
  throwIfRequested(s, Call::GetSystemActive);
  switch (s.systemActive) {
    case SystemActive::Active: return true;
    case SystemActive::Inactive: return false;
    case SystemActive::ActiveThenInactive: {
      // Counted per thread, so another thread's calls don't disturb the sequence: true, false,
      // true. The count is not reset when the mode is set again, so it resumes where the thread
      // left off.
      thread_local unsigned calls = 0;
      return calls++ % 2 == 0;
    }
  }
  return false;
}

void setEnabled(bool enabled) {
  bool changed = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto next = enabled ? SystemActive::Active : SystemActive::Inactive;
    // Must be worked out before the assignment below. From Active, setEnabled(false) compares true
    // with false: changed. From the alternating mode, setEnabled(true) compares true with true, so
    // the mode becomes Active but no callback runs.
    changed = (s.systemActive != SystemActive::Inactive) != enabled;
    s.systemActive = next;
  }
  // The callbacks run without the state's lock: they may read the state.
  if (!changed) return;
  // Lives only for this call; a callback that wants the value later must copy it.
  const HAL_Value value = booleanValue(enabled);
  enabledCallbacks().each(
      [&](HAL_NotifyCallback callback, void* param) { callback("Enabled", param, &value); });
}

std::uint64_t platformMicros() {
  // The steady clock never runs backwards, but its epoch is arbitrary: only differences between
  // two readings mean anything.
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace HalSim::detail

HAL_EXPORT HAL_Bool HAL_Initialize(int32_t /*timeout*/, int32_t /*mode*/) { return 1; }

HAL_EXPORT int32_t HALSIM_RegisterDriverStationEnabledCallback(HAL_NotifyCallback callback,
                                                               void* param,
                                                               HAL_Bool initialNotify) {
  const int32_t uid = HalSim::detail::enabledCallbacks().add(callback, param);
  // The state is read after the callback is added, so a change in between is not missed, though
  // the same value may then be reported twice.
  if (uid > 0 && initialNotify) {
    const HAL_Value value = HalSim::detail::booleanValue(HalSim::detail::enabledNow());
    callback("Enabled", param, &value);
  }
  return uid;
}

HAL_EXPORT void HALSIM_CancelDriverStationEnabledCallback(int32_t uid) {
  HalSim::detail::enabledCallbacks().cancel(uid);
}

HAL_EXPORT HAL_Bool HALSIM_GetDriverStationEnabled(void) {
  return HalSim::detail::enabledNow() ? 1 : 0;
}

HAL_EXPORT void HALSIM_SetDriverStationEnabled(HAL_Bool enabled) {
  HalSim::detail::setEnabled(enabled != 0);
}

// The stand-in's enabled state needs no Driver Station packet: attaching one
// changes nothing but the flag.
namespace {
std::atomic<bool> dsAttached{false};
}  // namespace

HAL_EXPORT HAL_Bool HALSIM_GetDriverStationDsAttached(void) { return dsAttached.load() ? 1 : 0; }

HAL_EXPORT void HALSIM_SetDriverStationDsAttached(HAL_Bool attached) {
  dsAttached.store(attached != 0);
}

// Delivers no data; it only marks the station as attached.
HAL_EXPORT void HALSIM_NotifyDriverStationNewData(void) { dsAttached.store(true); }
