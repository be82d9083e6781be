// Four-channel controllers on the simulated devices, opened through the
// device API and read as a robot program reads them: every reading of every
// controller in a 20 ms loop, on real time.
#pragma once

#include <vector>

#include "orvex/OrvexLib.h"

namespace Fleet {

// Places four-channel controllers 1 to `count` and opens each; exits the
// process when an open fails.
std::vector<OrvexLib_Handle> openQuads(int count);

// Closes them and removes the simulated devices.
void close(const std::vector<OrvexLib_Handle>& handles);

// Reads every reading of each once (never waits).
void readAll(const std::vector<OrvexLib_Handle>& handles);

// A 20 ms robot loop of readAll for `seconds` of real time.
void loop(const std::vector<OrvexLib_Handle>& handles, double seconds);

}  // namespace Fleet
