// The robot's enabled state, simulated.
#include "sim/Export.h"
#include "sim/State.h"

using HalSim::detail::state;

HAL_EXPORT std::int32_t HAL_GetSystemActive(std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  HalSim::detail::throwIfRequested(s, HalSim::Call::GetSystemActive);
  *status = 0;
  switch (s.systemActive) {
    case HalSim::SystemActive::Active: return 1;
    case HalSim::SystemActive::Inactive: return 0;
    case HalSim::SystemActive::ActiveThenInactive: {
      // Counted per thread, so a thread's successive calls in this mode give 1, 0, 1, 0; the count
      // carries on when the mode is left and set again.
      thread_local unsigned calls = 0;
      return (calls++ % 2 == 0) ? 1 : 0;
    }
  }
  return 0;
}
