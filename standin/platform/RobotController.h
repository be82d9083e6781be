// What the simulated robot controller is: its runtime type and its input
// voltage (standin/platform/RobotController.cpp).
#pragma once

#include <cstdint>

namespace HalSim::detail {

// Back to the state at load: simulation, 12 V.
void resetRobotController();

}  // namespace HalSim::detail
