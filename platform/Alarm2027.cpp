// The platform's alarm on the 2027 platform library: a notifier, waited on
// with wpiutil's wait.
#include <cstring>

#include "FoundWaits2027.h"
#include "platform/Platform.h"

namespace Platform {

bool createAlarm(Alarm& alarm, const char* name, std::int32_t* status) {
  *status = 0;
  if (detail::waits() == nullptr) {
    *status = HAL_HANDLE_ERROR;
    return false;
  }
  alarm.notifier = HAL_CreateNotifier(status);
  if (alarm.notifier == 0) return false;
  const WPI_String label{name, std::strlen(name)};
  HAL_SetNotifierName(alarm.notifier, &label, status);
  // Only a label: a notifier without it works alike.
  *status = 0;
  return true;
}

bool waitAlarm(const Alarm& alarm) {
  const detail::Waits* waits = detail::waits();
  return waits != nullptr && waits->waitForObject(static_cast<WPI_Handle>(alarm.notifier)) != 0;
}

// Not acknowledged: the thread's own re-arming does that.
void wakeAlarm(const Alarm& alarm) {
  std::int32_t status = 0;
  HAL_SetNotifierAlarm(alarm.notifier, soonestAlarm(), 0, /*absolute=*/1, /*ack=*/0, &status);
}

void destroyAlarm(Alarm& alarm) { HAL_DestroyNotifier(alarm.notifier); }

}  // namespace Platform
