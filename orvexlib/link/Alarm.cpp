/*
 * Passes alarm operations on to the platform, running each one through guarded with a fallback for
 * when the platform throws. openAlarm fills the AlarmHandle that the arm, wait, wake and destroy
 * calls then turn back into the platform's own type.
 */
#include "orvexlib/link/Alarm.h"

#include <algorithm>

#include "orvexlib/link/Clock.h"
#include "orvexlib/link/Guarded.h"
#include "platform/Platform.h"

namespace OrvexLib {
namespace {

Platform::Alarm platformAlarm(const AlarmHandle& alarm) { return {alarm.notifier}; }

}  // namespace

bool openAlarm(AlarmHandle& alarm, const char* name, std::int32_t& status) {
  status = 0;
  Platform::Alarm made;
  const bool opened = guarded("notifier", [&] { return Platform::createAlarm(made, name, &status); },
                              [&] {
                                // Gives the caller a status to report, since a throwing call may
                                // not have written one.
                                status = kPlatformThrew;
                                return false;
                              });
  alarm = {made.notifier};
  return opened;
}

void armAlarm(const AlarmHandle& alarm, Micros at) {
  // A negative time becomes 0 first; cast directly to unsigned, -1 would become a time in the far
  // future.
  guarded("notifier",
          [&] { Platform::armAlarm(platformAlarm(alarm), static_cast<std::uint64_t>(std::max<Micros>(at, 0))); },
          [] {});
}

bool waitAlarm(const AlarmHandle& alarm) {
  return guarded("notifier", [&] { return Platform::waitAlarm(platformAlarm(alarm)); },
                 [] { return false; });
}

Micros soonestAlarm() {
  // If the platform throws, the current clock reading stands in.
  return guarded("clock", [] { return static_cast<Micros>(Platform::soonestAlarm()); },
                 [] { return platformMicros(); });
}

void wakeAlarm(const AlarmHandle& alarm) {
  guarded("notifier", [&] { Platform::wakeAlarm(platformAlarm(alarm)); }, [] {});
}

void destroyAlarm(const AlarmHandle& alarm) {
  Platform::Alarm destroying = platformAlarm(alarm);
  guarded("notifier", [&] { Platform::destroyAlarm(destroying); }, [] {});
}

}  // namespace OrvexLib
