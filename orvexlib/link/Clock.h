// The platform's clock as the device API keeps it: its time base for the
// schedule, the receive times and the ages (HAL_GetFPGATime on 2026,
// HAL_GetMonotonicTime on 2027), and a cheap reading of it for judging a
// reading's freshness on every read.
#pragma once

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

// The platform's clock, in microseconds.
Micros platformMicros();

// Whether the platform is a desktop simulation (its clock may be paused and
// stepped); asked once.
bool simulatedPlatform();

// The platform's clock for a read's judgement: in the simulation the clock
// itself (paused, it does not move); on the robot the system's coarse
// monotonic clock (a few nanoseconds; its steps of a few milliseconds are
// far finer than any reading's limit) put on the platform's clock.
Micros readingMicros();

// Notes how the two clocks stand (on the robot the platform's runs with the
// monotonic one, so once in a while suffices); the bus and board threads
// call it at each step.
void noteClocks();

}  // namespace OrvexLib
