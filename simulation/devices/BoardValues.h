// The sensor board as a SimDevice, "AnalogBoard:Venli[1]" (its I2C port in
// the brackets), from the first time it is put on the bus until it is removed
// (simulation/devices/Board.cpp keeps it): Connected (editable: on the bus) and
// Voltage[0] to Voltage[3] (editable: volts at each input). An edit acts
// through the control interface (setBoardConnected, setBoardVoltage), as a
// test's call of it does.
#pragma once

#include <array>

#include "simulation/devices/OrvexSim.h"
#include "simulation/devices/SimValues.h"

namespace OrvexSim::detail {

using BoardInputs = std::array<double, kBoardInputs>;

// Makes the board's SimDevice showing that state (empty where the platform
// makes none). Call without the board's lock.
Shown showBoard(bool connected, const BoardInputs& volts);

// With the board's lock held: notes the values that changed (setNoted sets
// them).
void noteBoard(Shown& shown, bool connected, const BoardInputs& volts);

}  // namespace OrvexSim::detail
