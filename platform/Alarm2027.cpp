// The platform's alarm on the 2027 platform library: a notifier, waited on
// with an event beside it that wakes the waiter early.
#include <cstring>

#include "FoundWaits2027.h"
#include "platform/Platform.h"

namespace Platform {
namespace {

// How a wait reports an object that was destroyed.
constexpr WPI_Handle kDestroyed = 0x80000000u;

// Auto-reset: the wait that returns with it takes the wake.
constexpr int kManualReset = 0;
constexpr int kInitiallySet = 0;

}  // namespace

bool createAlarm(Alarm& alarm, const char* name, std::int32_t* status) {
  *status = 0;
  const detail::Waits* waits = detail::waits();
  if (waits == nullptr) {
    *status = HAL_HANDLE_ERROR;
    return false;
  }
  alarm.notifier = HAL_CreateNotifier(status);
  if (alarm.notifier == 0) return false;
  const WPI_String label{name, std::strlen(name)};
  HAL_SetNotifierName(alarm.notifier, &label, status);
  // Only a label: a notifier without it works alike.
  *status = 0;
  alarm.event = waits->makeEvent(kManualReset, kInitiallySet);
  if (alarm.event != 0) return true;
  HAL_DestroyNotifier(alarm.notifier);
  alarm.notifier = 0;
  *status = HAL_HANDLE_ERROR;
  return false;
}

bool waitAlarm(const Alarm& alarm) {
  const detail::Waits* waits = detail::waits();
  if (waits == nullptr) return false;
  const WPI_Handle handles[] = {static_cast<WPI_Handle>(alarm.notifier), alarm.event};
  WPI_Handle signaled[2] = {};
  const int count = waits->waitForObjects(handles, 2, signaled);
  for (int i = 0; i < count; ++i) {
    if ((signaled[i] & kDestroyed) != 0) return false;
  }
  return count > 0;
}

void wakeAlarm(const Alarm& alarm) {
  if (const detail::Waits* waits = detail::waits()) waits->setEvent(alarm.event);
}

// The event stays: wpiutil's C interface offers no way to destroy one.
void destroyAlarm(Alarm& alarm) { HAL_DestroyNotifier(alarm.notifier); }

}  // namespace Platform
