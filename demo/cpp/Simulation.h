// What the example needs of the desktop simulation: the simulated devices it
// drives and the robot's enable switch. On the robot these do nothing.
#pragma once

namespace Simulation {

// Places the example's controllers (1, 2 four-channel; 3, 4 single-channel)
// and the sensor board, with a voltage on each input.
void placeDevices();

// The Driver Station's enable switch.
void enable(bool enabled);

}  // namespace Simulation
