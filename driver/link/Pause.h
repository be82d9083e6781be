// The pause shared by the controller link and the sensor driver.
#pragma once

#include <cstdint>

namespace Pause {

// seconds x 1000 truncated toward zero, saturating at the 64-bit limits;
// NaN gives 0.
std::int64_t toMilliseconds(double seconds);

// Sleeps toMilliseconds(seconds) with nanosleep, going on for the remaining
// time after EINTR; returns at once below 1 ms or on any other failure.
void sleepSeconds(double seconds);

}  // namespace Pause
