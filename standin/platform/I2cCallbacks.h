// The stand-in's I2C simulation callbacks (standin/platform/I2cCallbacks.cpp), run by its
// I2C transfers (standin/platform/I2c.cpp) unless the bus's scripting answered or failed
// them. Call without the I2C state's lock: a callback may call in again.
#pragma once

#include <cstdint>

namespace HalSim::detail {

// The platform's I2C ports, 0 and 1; only they have callbacks.
constexpr std::int32_t kI2cPorts = 2;

// Whether `port` is one of them: the only ports with callbacks, transfer times
// and holds.
constexpr bool isI2cPort(std::int32_t port) { return port >= 0 && port < kI2cPorts; }

// Sets the port's Initialized flag, telling its callbacks when it changed.
void setI2cInitialized(std::int32_t index, bool initialized);
// Runs the port's Write callbacks with the bytes sent.
void runI2cWrite(std::int32_t index, const std::uint8_t* bytes, std::int32_t count);
// Runs the port's Read callbacks on the caller's buffer.
void runI2cRead(std::int32_t index, std::uint8_t* buffer, std::int32_t count);

}  // namespace HalSim::detail
