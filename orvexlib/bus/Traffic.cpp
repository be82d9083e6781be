// A controller's health from its traffic (orvexlib/devices/Traffic.h),
// written to its slot at every service, and each change reported once.
#include "orvexlib/devices/HealthReports.h"
#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Timing.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {

void updateHealth(Schedule& device, Micros now) {
  Traffic& traffic = device.traffic;
  Slot& slot = *device.slot;
  settleHealth(traffic, stateOf(traffic, now, Settings::staleRounds(), kHeartbeatPeriod), now, device.kind,
               device.number);
  slot.health.write(healthOf(traffic, slot.commandFailures.load(std::memory_order_relaxed),
                             slot.commandStatus.load(std::memory_order_relaxed)),
                    now + kHealthHolds);
}

}  // namespace OrvexLib
