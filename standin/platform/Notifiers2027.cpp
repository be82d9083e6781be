// The 2027 platform library's notifiers, simulated as WPILib's desktop
// simulation runs them: alarms on the platform's clock, once or repeating,
// each ring signalling the notifier's handle (a signal object a thread waits
// on, standin/platform/Waits2027.cpp) until acknowledged. No thread of the
// platform's hands out the rings: whoever looks at a notifier first hands it
// those due by then, at their times. A step (standin/platform/Timing.cpp) waits
// for every ring to be acknowledged, and after each ring of its own for it.
#include <algorithm>
#include <limits>

#include "platform/HalSim2027.h"
#include "standin/control/Export.h"
#include "standin/platform/Objects2027.h"
#include "standin/platform/State.h"

namespace HalSim::detail {

std::map<std::int32_t, SignalObject>& signalObjects() {
  static auto* const instance = new std::map<std::int32_t, SignalObject>;
  return *instance;
}

void ringUntil(Timing& t, SignalObject& object, std::uint64_t now) {
  Notifier2027& n = *object.notifier;
  while (n.due && *n.due <= now) {
    if (!n.acknowledged) {
      // A single alarm waits for the acknowledgement; a repeating one drops
      // what came due meanwhile, uncounted.
      if (n.interval != 0) *n.due += ((now - *n.due) / n.interval + 1) * n.interval;
      return;
    }
    const std::uint64_t handled = std::min(now, std::max({*n.due, n.armedAt, t.resumedAt}));
    object.signalled = true;
    n.acknowledged = false;
    if (n.interval == 0) {
      n.due.reset();
      return;
    }
    const std::uint64_t skipped = (handled - *n.due) / n.interval;
    n.overrun += static_cast<std::int32_t>(std::min<std::uint64_t>(skipped, std::numeric_limits<std::int32_t>::max()));
    *n.due += (skipped + 1) * n.interval;
  }
}

void catchUp(Timing& t, SignalObject& object) {
  if (object.notifier && !clockPaused()) ringUntil(t, object, platformMicros());
}

std::optional<RealTime> nextLook(const SignalObject& object) {
  if (!object.notifier || !object.notifier->acknowledged || !object.notifier->due) {
    return std::nullopt;
  }
  return realTimeAt(*object.notifier->due);
}

namespace {

// The notifier of `handle`, handed what came due; null for a handle that is
// no notifier (a call then does nothing).
Notifier2027* lookAt(Timing& t, std::int32_t handle) {
  const auto found = signalObjects().find(handle);
  if (found == signalObjects().end() || !found->second.notifier) return nullptr;
  catchUp(t, found->second);
  return &*found->second.notifier;
}

template <typename Change>
void onNotifier(std::int32_t handle, Change change) {
  auto& t = timing();
  std::lock_guard lock(t.mutex);
  Notifier2027* n = lookAt(t, handle);
  if (n == nullptr) return;
  change(*n);
  // A ring the change let through (an alarm in the past, an acknowledgement
  // of a single alarm due) goes out at once.
  catchUp(t, signalObjects().at(handle));
  t.changed.notify_all();
}

template <typename Each>
void eachNotifier(Each each) {
  for (auto& [handle, object] : signalObjects()) {
    if (object.notifier) each(handle, object);
  }
}

}  // namespace

std::vector<std::int32_t> unsettledNotifiers(Timing&) {
  std::vector<std::int32_t> left;
  eachNotifier([&](std::int32_t handle, SignalObject& object) {
    if (!object.notifier->acknowledged) left.push_back(handle);
  });
  return left;
}

std::optional<std::uint64_t> nextAlarm(Timing&) {
  std::optional<std::uint64_t> next;
  eachNotifier([&](std::int32_t, SignalObject& object) {
    const Notifier2027& n = *object.notifier;
    if (n.acknowledged && n.due && (!next || *n.due < *next)) next = n.due;
  });
  return next;
}

std::vector<Rung> ringDue(Timing& t) {
  const std::uint64_t now = platformMicros();
  std::vector<Rung> rung;
  eachNotifier([&](std::int32_t handle, SignalObject& object) {
    const bool wasAcknowledged = object.notifier->acknowledged;
    ringUntil(t, object, now);
    if (wasAcknowledged && !object.notifier->acknowledged) rung.push_back({handle, 0});
  });
  return rung;
}

bool doneWithRing(Timing&, const Rung& rung) {
  const auto found = signalObjects().find(rung.handle);
  return found == signalObjects().end() || found->second.notifier->acknowledged;
}

std::string notifierName(Timing&, std::int32_t handle) {
  const auto found = signalObjects().find(handle);
  return found == signalObjects().end() ? std::string{} : found->second.notifier->name;
}

void beforeClockMoves(Timing& t) {
  eachNotifier([&](std::int32_t, SignalObject& object) { catchUp(t, object); });
}

// What came due across the move is handed out at the clock's new time, late.
void afterClockMoved(Timing& t, bool ring) {
  const std::uint64_t now = platformMicros();
  t.resumedAt = now;
  if (ring) eachNotifier([&](std::int32_t, SignalObject& object) { ringUntil(t, object, now); });
  t.changed.notify_all();
}

}  // namespace HalSim::detail

namespace detail = HalSim::detail;
using HalSim::Call;

HAL_EXPORT HAL_NotifierHandle HAL_CreateNotifier(int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::CreateNotifier);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const std::int32_t handle = ++t.lastHandle;
  detail::signalObjects()[handle].notifier.emplace();
  return handle;
}

HAL_EXPORT void HAL_SetNotifierName(HAL_NotifierHandle notifierHandle,
                                    const struct WPI_String* name, int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::SetNotifierName);
  detail::onNotifier(notifierHandle,
                     [&](detail::Notifier2027& n) { n.name.assign(name->str, name->len); });
}

HAL_EXPORT void HAL_SetNotifierAlarm(HAL_NotifierHandle notifierHandle, uint64_t alarmTime,
                                     uint64_t intervalTime, HAL_Bool absolute, HAL_Bool ack,
                                     int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::SetNotifierAlarm);
  detail::onNotifier(notifierHandle, [&](detail::Notifier2027& n) {
    const std::uint64_t now = detail::platformMicros();
    if (ack != 0) n.acknowledged = true;
    n.due = absolute != 0 ? alarmTime : now + alarmTime;
    n.interval = intervalTime;
    n.armedAt = now;
  });
}

HAL_EXPORT void HAL_CancelNotifierAlarm(HAL_NotifierHandle notifierHandle, HAL_Bool ack,
                                        int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::CancelNotifierAlarm);
  detail::onNotifier(notifierHandle, [&](detail::Notifier2027& n) {
    if (ack != 0) n.acknowledged = true;
    n.due.reset();
  });
}

HAL_EXPORT void HAL_AcknowledgeNotifierAlarm(HAL_NotifierHandle notifierHandle,
                                             int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::AcknowledgeNotifierAlarm);
  detail::onNotifier(notifierHandle, [](detail::Notifier2027& n) { n.acknowledged = true; });
}

HAL_EXPORT int32_t HAL_GetNotifierOverrun(HAL_NotifierHandle notifierHandle, int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::GetNotifierOverrun);
  std::int32_t overrun = -1;
  detail::onNotifier(notifierHandle, [&](detail::Notifier2027& n) { overrun = n.overrun; });
  return overrun;
}

HAL_EXPORT void HAL_DestroyNotifier(HAL_NotifierHandle notifierHandle) {
  detail::throwIfRequestedNow(Call::DestroyNotifier);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const auto found = detail::signalObjects().find(notifierHandle);
  if (found == detail::signalObjects().end() || !found->second.notifier) return;
  detail::signalObjects().erase(found);
  t.changed.notify_all();
}

HAL_EXPORT uint64_t HALSIM_GetNextNotifierTimeout(void) {
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  std::uint64_t next = std::numeric_limits<uint64_t>::max();
  detail::eachNotifier([&](std::int32_t, detail::SignalObject& object) {
    detail::catchUp(t, object);
    if (object.notifier->due) next = std::min(next, *object.notifier->due);
  });
  return next;
}

HAL_EXPORT int32_t HALSIM_GetNumNotifiers(void) {
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  std::int32_t count = 0;
  detail::eachNotifier([&](std::int32_t, detail::SignalObject&) { ++count; });
  return count;
}
