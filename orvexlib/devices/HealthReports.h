// A device's health as it changes: one line on stderr for each change,
// written by the thread that serves the device (the bus thread for a
// controller, the board thread for a board).
#pragma once

#include <cstdint>

#include "orvexlib/devices/Kind.h"
#include "orvexlib/devices/Micros.h"
#include "orvexlib/devices/Traffic.h"

namespace OrvexLib {

// Takes the state the device's traffic shows at `now`: a change is noted in
// the traffic and reported once.
void settleHealth(Traffic& traffic, HealthState state, Micros now, Kind kind, std::int32_t number);

}  // namespace OrvexLib
