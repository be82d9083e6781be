// What a wake-up costs on its own: a thread that sleeps on the same
// mechanism as the device API's bus thread (the platform's alarm, a notifier
// of the simulated platform) at absolute deadlines, and does nothing else.
// Run it while no other thread sleeps on an alarm: the stand-in wakes every
// alarm's waiter on each change of any of them.
#pragma once

namespace BareWakes {

struct Cost {
  double cpuSecondsPerWake = 0;
  double wakesPerSecond = 0;  // as it ran
};

// Runs the thread `perSecond` times a second for `seconds` of the platform's
// (running) clock.
Cost measure(double perSecond, double seconds);

}  // namespace BareWakes
