// The platform's I2C services, as the sensor driver calls them. Provided by
// the platform library libwpiHal.so or libwpiHald.so (the robot's, or the
// simulated one).
#pragma once

#include <cstdint>

extern "C" {

// Opens I2C port `port`. *status is written by the platform; never examined.
void HAL_InitializeI2C(std::int32_t port, std::int32_t* status);

// Writes `sendSize` bytes to the 7-bit `deviceAddress`. Negative: failed.
std::int32_t HAL_WriteI2C(std::int32_t port, std::int32_t deviceAddress,
                          const std::uint8_t* dataToSend, std::int32_t sendSize);

// Reads `count` bytes from `deviceAddress` into `buffer`. Negative: failed.
std::int32_t HAL_ReadI2C(std::int32_t port, std::int32_t deviceAddress, std::uint8_t* buffer,
                         std::int32_t count);

// Closes I2C port `port`.
void HAL_CloseI2C(std::int32_t port);

}  // extern "C"
