// The robot's enabled state, simulated.
#include "sim/SystemState.h"

#include "sim/State.h"

namespace HalSim::detail {

bool systemActive() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, Call::GetSystemActive);
  switch (s.systemActive) {
    case SystemActive::Active: return true;
    case SystemActive::Inactive: return false;
    case SystemActive::ActiveThenInactive: {
      thread_local unsigned calls = 0;
      return calls++ % 2 == 0;
    }
  }
  return false;
}

}  // namespace HalSim::detail
