// The 2026 platform library's notifiers, simulated as WPILib's desktop
// simulation runs them: a one-shot alarm on the platform's clock per
// notifier, which one thread waits for; a step (standin/platform/Timing.cpp)
// waits for every active notifier's thread to be inside its wait, and after
// each ring for the woken thread to be back in it.
#include <limits>
#include <map>
#include <memory>

#include "platform/HalSim2026.h"
#include "standin/platform/Clock.h"
#include "standin/control/Export.h"
#include "standin/platform/State.h"
#include "standin/platform/Timing.h"

namespace HalSim::detail {
namespace {

struct Notifier {
  std::string name;
  std::optional<std::uint64_t> trigger;  // the alarm armed, if any
  bool active = true;                    // not stopped
  bool waiting = false;                  // its thread is inside the wait
  std::uint64_t waits = 0;               // waits its thread entered
};

// Shared: a waiter keeps its notifier while a Clean frees the handle.
std::map<std::int32_t, std::shared_ptr<Notifier>>& notifiers() {
  static auto* const instance = new std::map<std::int32_t, std::shared_ptr<Notifier>>;
  return *instance;
}

std::shared_ptr<Notifier> find(std::int32_t handle) {
  const auto found = notifiers().find(handle);
  return found == notifiers().end() ? nullptr : found->second;
}

bool due(const Notifier& n, std::uint64_t now) { return n.active && n.trigger && *n.trigger <= now; }

// Takes the notifier's lock for a call on it; false for a handle that is not
// one (the call then does nothing, as WPILib's does).
template <typename Change>
void onNotifier(std::int32_t handle, Change change) {
  auto& t = timing();
  std::lock_guard lock(t.mutex);
  if (const std::shared_ptr<Notifier> n = find(handle)) change(t, *n);
}

// Until the alarm rings (the time then), or the notifier stops (0). The
// alarm is read anew on every wake: an Update, a step, a resume.
std::uint64_t waitFor(std::int32_t handle) {
  auto& t = timing();
  std::unique_lock lock(t.mutex);
  const std::shared_ptr<Notifier> n = find(handle);
  if (!n) return 0;
  n->waiting = true;
  ++n->waits;
  t.changed.notify_all();
  std::uint64_t rang = 0;
  while (n->active) {
    const std::uint64_t now = platformMicros();
    if (due(*n, now)) {
      n->trigger.reset();
      rang = now;
      break;
    }
    const std::optional<RealTime> wake = n->trigger ? realTimeAt(*n->trigger) : std::nullopt;
    if (wake) {
      t.changed.wait_until(lock, *wake);
    } else {
      t.changed.wait(lock);
    }
  }
  n->waiting = false;
  t.changed.notify_all();
  return rang;
}

}  // namespace

std::vector<std::int32_t> unsettledNotifiers(Timing&) {
  std::vector<std::int32_t> left;
  for (const auto& [handle, n] : notifiers()) {
    if (n->active && !n->waiting) left.push_back(handle);
  }
  return left;
}

std::optional<std::uint64_t> nextAlarm(Timing&) {
  std::optional<std::uint64_t> next;
  for (const auto& [handle, n] : notifiers()) {
    if (n->active && n->trigger && (!next || *n->trigger < *next)) next = n->trigger;
  }
  return next;
}

// The woken threads take their rings themselves: each sees its alarm due.
std::vector<Rung> ringDue(Timing&) {
  const std::uint64_t now = platformMicros();
  std::vector<Rung> rung;
  for (const auto& [handle, n] : notifiers()) {
    if (due(*n, now)) rung.push_back({handle, n->waits});
  }
  return rung;
}

bool doneWithRing(Timing&, const Rung& rung) {
  const std::shared_ptr<Notifier> n = find(rung.handle);
  return !n || !n->active || (n->waiting && n->waits > rung.waitsBefore);
}

std::string notifierName(Timing&, std::int32_t handle) {
  const std::shared_ptr<Notifier> n = find(handle);
  return n ? n->name : std::string{};
}

void beforeClockMoves(Timing&) {}

// Paused, a waiter stays asleep until a step or a call wakes it; an
// asynchronous step pokes it even then.
void afterClockMoved(Timing& t, bool ring) {
  if (ring || !clockPaused()) t.changed.notify_all();
}

}  // namespace HalSim::detail

namespace detail = HalSim::detail;
using HalSim::Call;

HAL_EXPORT HAL_NotifierHandle HAL_InitializeNotifier(int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::CreateNotifier);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const std::int32_t handle = ++t.lastHandle;
  detail::notifiers()[handle] = std::make_shared<detail::Notifier>();
  return handle;
}

HAL_EXPORT void HAL_SetNotifierName(HAL_NotifierHandle notifierHandle, const char* name,
                                    int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::SetNotifierName);
  detail::onNotifier(notifierHandle, [&](detail::Timing&, detail::Notifier& n) { n.name = name; });
}

HAL_EXPORT void HAL_UpdateNotifierAlarm(HAL_NotifierHandle notifierHandle, uint64_t triggerTime,
                                        int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::SetNotifierAlarm);
  detail::onNotifier(notifierHandle, [&](detail::Timing& t, detail::Notifier& n) {
    if (triggerTime == std::numeric_limits<uint64_t>::max()) {
      n.trigger.reset();
    } else {
      n.trigger = triggerTime;
    }
    t.changed.notify_all();
  });
}

// No waiter is woken: it finds no alarm when it next looks.
HAL_EXPORT void HAL_CancelNotifierAlarm(HAL_NotifierHandle notifierHandle, int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::CancelNotifierAlarm);
  detail::onNotifier(notifierHandle,
                     [](detail::Timing&, detail::Notifier& n) { n.trigger.reset(); });
}

HAL_EXPORT uint64_t HAL_WaitForNotifierAlarm(HAL_NotifierHandle notifierHandle,
                                             int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::WaitForNotifier);
  return detail::waitFor(notifierHandle);
}

HAL_EXPORT void HAL_StopNotifier(HAL_NotifierHandle notifierHandle, int32_t* /*status*/) {
  detail::throwIfRequestedNow(Call::StopNotifier);
  detail::onNotifier(notifierHandle, [](detail::Timing& t, detail::Notifier& n) {
    n.active = false;
    t.changed.notify_all();
  });
}

HAL_EXPORT void HAL_CleanNotifier(HAL_NotifierHandle notifierHandle) {
  detail::throwIfRequestedNow(Call::DestroyNotifier);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const std::shared_ptr<detail::Notifier> n = detail::find(notifierHandle);
  if (!n) return;
  n->active = false;
  detail::notifiers().erase(notifierHandle);
  t.changed.notify_all();
}

HAL_EXPORT uint64_t HALSIM_GetNextNotifierTimeout(void) {
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  return detail::nextAlarm(t).value_or(std::numeric_limits<uint64_t>::max());
}

HAL_EXPORT int32_t HALSIM_GetNumNotifiers(void) {
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  return static_cast<int32_t>(detail::notifiers().size());
}
