// The platform's alarm on the 2026 platform library: a notifier, one-shot,
// woken early by arming it for the soonest time.
#include "platform/Platform.h"

namespace Platform {

bool createAlarm(Alarm& alarm, const char* name, std::int32_t* status) {
  *status = 0;
  alarm.notifier = HAL_InitializeNotifier(status);
  if (alarm.notifier == 0) return false;
  HAL_SetNotifierName(alarm.notifier, name, status);
  // Only a label: a notifier without it works alike.
  *status = 0;
  return true;
}

// The wait returns the time of the ring, 0 once the notifier is stopped. (A
// ring at time 0, on a simulated clock restarted and paused, reads as
// stopped, as it does for WPILib's own notifiers.)
bool waitAlarm(const Alarm& alarm) {
  std::int32_t status = 0;
  return HAL_WaitForNotifierAlarm(alarm.notifier, &status) != 0;
}

void wakeAlarm(const Alarm& alarm) { armAlarm(alarm, soonestAlarm()); }

// Stop wakes the waiter, which returns 0; Clean frees the handle. A wait
// after it finds a handle that is no notifier, which returns 0 too.
void destroyAlarm(Alarm& alarm) {
  std::int32_t status = 0;
  HAL_StopNotifier(alarm.notifier, &status);
  HAL_CleanNotifier(alarm.notifier);
}

}  // namespace Platform
