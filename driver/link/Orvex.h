// The controller link: the one path by which the controller model (and so
// both controller drivers) talks to a motor controller over CAN.
#pragma once

#include <cstdint>

namespace Orvex {

// Sleeps `seconds` at millisecond granularity, resuming after signals.
// Anything under 1 ms returns at once. The first argument is a controller
// handle, which the pause does not use.
void delay(long handle, double seconds);

// Sends the 8 bytes at `data` once, to identifier `base` + `deviceNumber`.
// The platform's status is not examined.
void sendMessage(unsigned int base, unsigned char* data, int deviceNumber);

// Reads one reply with identifier `base` + `deviceNumber` into `data`.
// Returns 1 and copies the bytes the platform reported (at most 8, the rest of
// `data` untouched) when a frame came; returns 0 and leaves `data` untouched
// when none came, the platform reported an error (negative status) or the
// platform call threw.
int receiveMessage(unsigned int base, unsigned char* data, int deviceNumber);

// The heartbeat loop of one opened controller; runs on a thread of its own
// until `stop` (a copy) is true, which it never is for the drivers' threads.
// Each cycle sends "system active" (after two agreeing checks) or "system not
// active", then pauses 0.1 s. A platform call that throws ends its cycle's
// sends, never the loop.
void Run(long handle, bool stop, int deviceNumber);

// Sets `flag`. A running heartbeat loop holds its own copy and never sees it.
void Stop(bool& flag);

// The fixed text of an error code; "Unknown error found" for codes not in the
// table. The texts live for the whole process.
const char* getErrorMessage(int code);

}  // namespace Orvex
