// The simulated devices' one way to the platform: its desktop-simulation
// callbacks (the controllers' CAN in simulation/devices/Connect2026.cpp,
// Connect2027.cpp; the sensor board's I2C in simulation/devices/Board.cpp).
#pragma once

#include <mutex>

#include "platform/HalSimShared.h"
#include "platform/KeepLoaded.h"

namespace OrvexSim::detail {

// Starts the platform as a robot program does, before any callback is
// registered: the simulation's data exists only after it. Safe to call again.
// The callbacks registered after it run the library's code until the
// process ends: from now on it stays loaded.
inline void startPlatform() {
  Platform::keepLoaded();
  HAL_Initialize(500, 0);
}

// Registers the controllers' CAN callbacks, in the form of the generation
// this build is for (Connect2026.cpp, Connect2027.cpp): every frame sent
// reaches deliver(); every receive of a frame a controller has sent is
// answered from answer() (simulation/devices/Bus.h); the CAN status reports the
// wire's.
void registerCanCallbacks();

// Starts the platform and registers the CAN callbacks, the first time only.
inline void connect() {
  static std::once_flag once;
  std::call_once(once, [] {
    startPlatform();
    registerCanCallbacks();
  });
}

}  // namespace OrvexSim::detail
