// The platform's notifier as the library's threads sleep on it in a desktop
// simulation (platform/Platform.h's Alarm), every call guarded.
#pragma once

#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

struct AlarmHandle {
  std::int32_t notifier = 0;
};

// False, with the platform's status, when the platform has none to give.
bool openAlarm(AlarmHandle& alarm, const char* name, std::int32_t& status);
void armAlarm(const AlarmHandle& alarm, Micros at);
// False once closed (or when the platform's wait failed).
bool waitAlarm(const AlarmHandle& alarm);
// The soonest an alarm can be armed for (Platform::soonestAlarm()).
Micros soonestAlarm();
void wakeAlarm(const AlarmHandle& alarm);
// Ends it: a wait in progress returns false, and so does every later one.
// The handle stays as it is, for a thread about to wait on it.
void destroyAlarm(const AlarmHandle& alarm);

}  // namespace OrvexLib
