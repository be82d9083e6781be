// The simulated platform's paused clock moved on alarm by alarm, so that
// every wake-up of a thread sleeping on the platform's alarm (the device
// API's bus thread) is one step of its own and is counted: exact, and the
// same every run.
#pragma once

#include <cstdint>
#include <vector>

namespace Stepper {

// Pauses the platform's clock (a thread woken by it runs while the clock
// stands, and each step returns once it sleeps again).
void pause();

// The platform's clock, in microseconds.
std::uint64_t now();

// Moves the paused clock to `until` (no earlier than now), one step per
// alarm on the way; returns the alarms rung, and adds their times to
// `rung` when it is given.
std::uint64_t runTo(std::uint64_t until, std::vector<std::uint64_t>* rung = nullptr);

// The alarms armed now (the notifiers of the platform).
int alarms();

}  // namespace Stepper
