// wpiutil's waits and events, which WPILib's 2027 platform library needs and
// our libraries find at run time (platform/Waits2027.cpp): the stand-in
// defines them itself, over its signal objects (standin/platform/Objects2027.h).
// A waiter on a notifier looks again when its alarm comes due on real time;
// a timeout is real time too, never the platform's clock.
#include <chrono>
#include <vector>

#include "platform/Waits2027.h"
#include "standin/control/Export.h"
#include "standin/platform/Objects2027.h"
#include "standin/platform/State.h"

namespace HalSim::detail {
namespace {

constexpr WPI_Handle kDestroyed = 0x80000000u;

using Lock = std::unique_lock<std::mutex>;

// Writes the objects signalled or destroyed to `signaled`, taking the signal
// of those that reset themselves; how many.
int takeSignals(Timing& t, const WPI_Handle* handles, int count, WPI_Handle* signaled) {
  int taken = 0;
  for (int i = 0; i < count; ++i) {
    const auto found = signalObjects().find(static_cast<std::int32_t>(handles[i]));
    if (found == signalObjects().end()) {
      signaled[taken++] = handles[i] | kDestroyed;
      continue;
    }
    SignalObject& object = found->second;
    catchUp(t, object);
    if (!object.signalled) continue;
    if (!object.manualReset) object.signalled = false;
    signaled[taken++] = handles[i];
  }
  return taken;
}

// The earliest real time one of the objects may ring, and the timeout.
std::optional<RealTime> nextLookAt(const WPI_Handle* handles, int count,
                                   std::optional<RealTime> timeout) {
  std::optional<RealTime> next = timeout;
  for (int i = 0; i < count; ++i) {
    const auto found = signalObjects().find(static_cast<std::int32_t>(handles[i]));
    if (found == signalObjects().end()) continue;
    const std::optional<RealTime> look = nextLook(found->second);
    if (look && (!next || *look < *next)) next = look;
  }
  return next;
}

int waitForObjects(const WPI_Handle* handles, int count, WPI_Handle* signaled,
                   std::optional<double> timeoutSeconds, int* timedOut) {
  throwIfRequestedNow(Call::WaitForNotifier);
  if (timedOut != nullptr) *timedOut = 0;
  std::optional<RealTime> timeout;
  if (timeoutSeconds) {
    timeout = std::chrono::steady_clock::now() +
              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                  std::chrono::duration<double>(*timeoutSeconds));
  }
  auto& t = timing();
  Lock lock(t.mutex);
  for (;;) {
    const int taken = takeSignals(t, handles, count, signaled);
    if (taken > 0) return taken;
    if (timeout && std::chrono::steady_clock::now() >= *timeout) {
      *timedOut = 1;
      return 0;
    }
    const std::optional<RealTime> look = nextLookAt(handles, count, timeout);
    if (look) {
      t.changed.wait_until(lock, *look);
    } else {
      t.changed.wait(lock);
    }
  }
}

// The one object's wait: non-zero when signalled, 0 when destroyed.
int waitForObject(WPI_Handle handle, std::optional<double> timeout, int* timedOut) {
  WPI_Handle signaled = 0;
  const int taken = waitForObjects(&handle, 1, &signaled, timeout, timedOut);
  return taken > 0 && (signaled & kDestroyed) == 0 ? 1 : 0;
}

}  // namespace
}  // namespace HalSim::detail

namespace detail = HalSim::detail;

HAL_EXPORT int WPI_WaitForObject(WPI_Handle handle) {
  return detail::waitForObject(handle, std::nullopt, nullptr);
}

HAL_EXPORT int WPI_WaitForObjectTimeout(WPI_Handle handle, double timeout, int* timed_out) {
  return detail::waitForObject(handle, timeout, timed_out);
}

HAL_EXPORT int WPI_WaitForObjects(const WPI_Handle* handles, int handles_count,
                                  WPI_Handle* signaled) {
  return detail::waitForObjects(handles, handles_count, signaled, std::nullopt, nullptr);
}

HAL_EXPORT int WPI_WaitForObjectsTimeout(const WPI_Handle* handles, int handles_count,
                                         WPI_Handle* signaled, double timeout, int* timed_out) {
  return detail::waitForObjects(handles, handles_count, signaled, timeout, timed_out);
}

HAL_EXPORT WPI_EventHandle WPI_MakeEvent(int manual_reset, int initial_state) {
  detail::throwIfRequestedNow(HalSim::Call::MakeEvent);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const std::int32_t handle = ++t.lastHandle;
  detail::signalObjects()[handle] = {initial_state != 0, manual_reset != 0, std::nullopt};
  return static_cast<WPI_EventHandle>(handle);
}

HAL_EXPORT void WPI_SetEvent(WPI_EventHandle handle) {
  detail::throwIfRequestedNow(HalSim::Call::SetEvent);
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  const auto found = detail::signalObjects().find(static_cast<std::int32_t>(handle));
  if (found == detail::signalObjects().end() || found->second.notifier) return;
  found->second.signalled = true;
  t.changed.notify_all();
}
