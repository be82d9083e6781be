/*
 * Finds the processor time of one wake-up by running a thread that only arms the platform's alarm
 * and waits on it, then dividing its CPU time by its wakes.
 */
#include "bench/support/BareWakes.h"

#include <pthread.h>

#include <cstdint>
#include <thread>

#include "bench/support/Measures.h"
#include "platform/Platform.h"

namespace BareWakes {

Cost measure(double perSecond, double seconds) {
  Cost cost;
  std::thread sleeper([&] {
    Platform::Alarm alarm;
    std::int32_t status = 0;
    if (!Platform::createAlarm(alarm, "bench bare wake-ups", &status)) return;
    const auto period = static_cast<std::uint64_t>(1e6 / perSecond);
    const std::uint64_t start = Platform::nowMicros();
    const auto end = start + static_cast<std::uint64_t>(seconds * 1e6);
    const double before = Measures::cpuSeconds(pthread_self());
    std::uint64_t wakes = 0;
    // Deadlines step from the start, not from the last wake, so a late wake shifts no later
    // deadline: at 1000 a second they fall 1000, 2000 and 3000 us after it.
    for (std::uint64_t next = start + period; next <= end; next += period, ++wakes) {
      Platform::armAlarm(alarm, next);
      if (!Platform::waitAlarm(alarm)) break;
    }
    const double cpu = Measures::cpuSeconds(pthread_self()) - before;
    Platform::destroyAlarm(alarm);
    if (wakes == 0) return;
    cost.cpuSecondsPerWake = cpu / static_cast<double>(wakes);
    cost.wakesPerSecond = static_cast<double>(wakes) / (static_cast<double>(Platform::nowMicros() - start) * 1e-6);
  });
  // The thread writes cost by reference, so it must end before cost is returned.
  sleeper.join();
  return cost;
}

}  // namespace BareWakes
