/*
 * Sets up the demo's simulated devices by passing fixed numbers and voltages on to OrvexSim.
 */
#include "demo/cpp/Simulation.h"

#include "simulation/devices/OrvexSim.h"

namespace Simulation {

void placeDevices() {
  OrvexSim::addQuad(1);
  OrvexSim::addQuad(2);
  OrvexSim::addSmall(3);
  OrvexSim::addSmall(4);
  OrvexSim::setBoardConnected(true);
  for (int input = 0; input < OrvexSim::kBoardInputs; ++input) {
    // Input 0 gets 0.5 V, input 1 0.9 V, so each input reads differently.
    OrvexSim::setBoardVoltage(input, 0.5 + 0.4 * input);
  }
}

void enable(bool enabled) { OrvexSim::setRobotEnabled(enabled); }

}  // namespace Simulation
