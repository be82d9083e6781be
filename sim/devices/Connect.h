// The simulated devices' one way to the platform: its desktop-simulation
// callbacks (the controllers' CAN in sim/devices/Connect2026.cpp,
// Connect2027.cpp; the sensor board's I2C in sim/devices/Board.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "platform/HalSimShared.h"
#include "platform/KeepLoaded.h"

namespace OrvexSim::detail {

// Starts the platform as a robot program does, before any callback is
// registered: the simulation's data exists only after it. Safe to call again.
// The callbacks registered after it, and the periodic-frame thread, run the
// library's code until the process ends: from now on it stays loaded.
inline void startPlatform() {
  Platform::keepLoaded();
  HAL_Initialize(500, 0);
}

// Registers the controllers' CAN callbacks, in the form of the generation
// this build is for (Connect2026.cpp, Connect2027.cpp): every frame sent
// reaches deliver(); every receive of a frame a controller has sent is
// answered from answer() (sim/devices/Bus.h).
void registerCanCallbacks();

// The platform's time, in microseconds, at `when`, a time before `now` of the
// devices' own clock, given the platform's time at `now`: what a receive
// stamps a frame with that a controller sent at `when`. The platform's clock
// need not be the devices' (WPILib's simulation may pause or step its time).
inline std::uint64_t platformMicrosAt(std::chrono::steady_clock::time_point when,
                                      std::chrono::steady_clock::time_point now,
                                      std::uint64_t platformNowMicros) {
  const auto age = std::chrono::duration_cast<std::chrono::microseconds>(now - when).count();
  const auto ageMicros = static_cast<std::uint64_t>(age > 0 ? age : 0);
  return platformNowMicros > ageMicros ? platformNowMicros - ageMicros : 0;
}

// Starts the platform and registers the CAN callbacks, the first time only.
inline void connect() {
  static std::once_flag once;
  std::call_once(once, [] {
    startPlatform();
    registerCanCallbacks();
  });
}

}  // namespace OrvexSim::detail
