// The simulated devices as this project's own code includes them: the
// public C++ header (include/orvex/OrvexSim.hpp, over the C functions of
// include/orvex/OrvexSim.h) and what follows from the protocol.
#pragma once

#include "orvex/OrvexSim.hpp"
#include "protocol/Ads1015.h"

namespace OrvexSim {

// The sensor board's I2C port.
constexpr int kBoardPort = Venli::kPort;

}  // namespace OrvexSim
