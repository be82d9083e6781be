// The CAN trace of the simulated bus (started from simulation/devices/OrvexSim.h or the
// environment variable ORVEX_SIM_CAN_TRACE).
#pragma once

#include <cstddef>
#include <cstdint>

#include "simulation/devices/OrvexSim.h"

namespace OrvexSim::detail {

// Whether a trace is running, without the trace's lock.
bool tracing();

// Writes one frame passing the bus now, if a trace is running. Takes only the
// trace's own lock, so callers may hold theirs.
void traceFrame(std::uint32_t identifier, const std::uint8_t* data, std::size_t length);

}  // namespace OrvexSim::detail
