// The sensor board on the platform's I2C simulation callbacks
// (simulation/devices/Board.cpp).
#pragma once

namespace OrvexSim::detail {

// Takes the board off the bus and puts it back as at load: inputs at 0 V,
// registers at power-up.
void removeBoard();

}  // namespace OrvexSim::detail
