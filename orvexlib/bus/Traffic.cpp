// A controller's health from its traffic (orvexlib/devices/Traffic.h),
// written to its slot at every service, and each change reported once.
#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Timing.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {

void updateHealth(Schedule& device, Micros now) {
  Traffic& traffic = device.traffic;
  Slot& slot = *device.slot;
  const HealthState state = stateOf(traffic, now, Settings::staleRounds(), kHeartbeatPeriod);
  if (state != traffic.state) {
    reportHealth(device, traffic.state, state);
    traffic.state = state;
    traffic.changedAt = now;
  }
  slot.health.write(healthOf(traffic, slot.commandFailures.load(std::memory_order_relaxed),
                             slot.commandStatus.load(std::memory_order_relaxed)),
                    now + kHealthHolds);
}

}  // namespace OrvexLib
