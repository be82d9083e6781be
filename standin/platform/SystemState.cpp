// The robot's enabled state as the Driver Station's, simulated.
#include "standin/platform/SystemState.h"

#include <mutex>

#include "platform/HalSimShared.h"
#include "standin/platform/Callbacks.h"
#include "standin/control/Export.h"
#include "standin/platform/State.h"
#include "standin/platform/Timing.h"

namespace HalSim::detail {
namespace {

Registry<HAL_NotifyCallback>& enabledCallbacks() {
  static auto* const registry = new Registry<HAL_NotifyCallback>;
  return *registry;
}

// The alternating mode counts as enabled here, and asking does not use up one of its turns.
bool enabledNow() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.systemActive != SystemActive::Inactive;
}

// The stand-in's test mode: each thread's first look of a pair sees the robot
// enabled, its second disabled.
bool alternating() {
  // One count per thread, shared by systemActive and outputsEnabled: successive calls to either
  // give true, false, true, so mixing them on a thread shifts the pairs.
  thread_local unsigned calls = 0;
  return calls++ % 2 == 0;
}

// Sets the enabled flag under the state's lock; whether it changed.
bool setFlag(State& s, bool enabled) {
  // Setting true during the alternating mode ends that mode but reports no change, so no callback
  // runs.
  const bool changed = (s.systemActive != SystemActive::Inactive) != enabled;
  s.systemActive = enabled ? SystemActive::Active : SystemActive::Inactive;
  return changed;
}

// The callbacks run without the state's lock: they may read the state.
void tellEnabled(bool enabled) {
  const HAL_Value value = booleanValue(enabled);
  enabledCallbacks().each(
      [&](HAL_NotifyCallback callback, void* param) { callback("Enabled", param, &value); });
}

}  // namespace

bool systemActive() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Comes before the mode is looked at, so a call that throws uses up no turn of the alternation.
  throwIfRequested(s, Call::GetSystemActive);
  if (s.systemActive == SystemActive::ActiveThenInactive) return alternating();
  return s.systemActive == SystemActive::Active;
}

bool outputsEnabled() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::GetSystemActive);
  if (s.systemActive == SystemActive::ActiveThenInactive) return alternating();
  // Reads the published copy, not the flag: after setEnabled(true) this stays as it was until
  // notifyNewData and then refresh have run.
  return s.published.enabled && s.published.attached;
}

void setEnabled(bool enabled) {
  bool changed = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    changed = setFlag(s, enabled);
  }
  if (changed) tellEnabled(enabled);
}

bool dsAttached() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.dsAttached;
}

void setDsAttached(bool attached) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.dsAttached = attached;
}

void notifyNewData() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.dsAttached = true;
  // A snapshot: a flag set later reaches the packet only with the next call. The alternating mode
  // is carried as enabled.
  s.packet = {s.systemActive != SystemActive::Inactive, true};
  s.packetUnread = true;
}

bool refresh() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Detaching publishes the defaults but keeps the packet, so attaching again lets the next
  // refresh publish it once more. The result tells only whether a packet was unread, even while
  // detached.
  s.published = s.dsAttached ? s.packet : DriverStationState{};
  const bool updated = s.packetUnread;
  s.packetUnread = false;
  return updated;
}

void setEnabledAtOnce(bool enabled) {
  bool changed = false;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    changed = setFlag(s, enabled);
    s.dsAttached = true;
    // Writing both copies makes outputsEnabled agree without a refresh; a refresh that follows
    // returns false and publishes the same values again.
    s.packet = s.published = {enabled, true};
    s.packetUnread = false;
  }
  if (changed) tellEnabled(enabled);
}

}  // namespace HalSim::detail

// The first start restarts the clock, as WPILib's simulation does: robot
// code's time begins about 0 there.
HAL_EXPORT HAL_Bool HAL_Initialize(int32_t /*timeout*/, int32_t /*mode*/) {
  static std::once_flag started;
  // Later calls leave the clock alone and still return 1; a call racing the first waits until the
  // restart is done.
  std::call_once(started, HalSim::detail::restartTiming);
  return 1;
}

HAL_EXPORT int32_t HALSIM_RegisterDriverStationEnabledCallback(HAL_NotifyCallback callback,
                                                               void* param,
                                                               HAL_Bool initialNotify) {
  const int32_t uid = HalSim::detail::enabledCallbacks().add(callback, param);
  // The initial call goes straight to the new callback on the registering thread, so those
  // registered earlier hear nothing.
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
  // Changes only the flag, so HALSIM_GetDriverStationEnabled shows it at once, without a packet.
  HalSim::detail::setEnabled(enabled != 0);
}

HAL_EXPORT HAL_Bool HALSIM_GetDriverStationDsAttached(void) {
  return HalSim::detail::dsAttached() ? 1 : 0;
}

HAL_EXPORT void HALSIM_SetDriverStationDsAttached(HAL_Bool attached) {
  // Attaching this way makes no packet: a refresh publishes whatever the last one carried.
  HalSim::detail::setDsAttached(attached != 0);
}

HAL_EXPORT void HALSIM_NotifyDriverStationNewData(void) { HalSim::detail::notifyNewData(); }
