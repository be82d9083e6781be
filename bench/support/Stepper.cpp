/*
 * Advances the simulated clock from alarm to alarm and counts those reached; pause() must come
 * first, or time also moves between the steps.
 */
#include "bench/support/Stepper.h"

#include "platform/HalSimShared.h"
#include "platform/HalSimTiming.h"
#include "platform/Platform.h"

namespace Stepper {

void pause() { HALSIM_PauseTiming(); }

std::uint64_t now() { return Platform::nowMicros(); }

std::uint64_t runTo(std::uint64_t until, std::vector<std::uint64_t>* times) {
  std::uint64_t rung = 0;
  for (std::uint64_t at = now(); at < until; at = now()) {
    const std::uint64_t alarm = HALSIM_GetNextNotifierTimeout();
    // An alarm exactly at `until` still rings. From 100 to 500 with the next at 700, one step of
    // 400 ends it.
    if (alarm > until) {
      HALSIM_StepTiming(until - at);
      break;
    }
    // An alarm due already rings at the next step, however short.
    HALSIM_StepTiming(alarm > at ? alarm - at : 1);
    ++rung;
    if (times != nullptr) times->push_back(now());
  }
  return rung;
}

int alarms() { return HALSIM_GetNumNotifiers(); }

}  // namespace Stepper
