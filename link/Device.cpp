/*
 * Wraps the platform's CAN calls that open, release and read a controller, and keeps their status
 * to itself.
 */
#include "link/Device.h"

#include "protocol/Catalogue.h"
#include "link/hal_can.h"

namespace Orvex {

std::int32_t openController(std::int16_t deviceNumber) {
  std::int32_t status = 0;
  return HAL_InitializeCAN(kManufacturer, deviceNumber, kDeviceType, &status);
}

void releaseController(std::int32_t handle) { HAL_CleanCAN(handle); }

// The caller should fill data beforehand: with no frame yet the platform leaves it unchanged, and
// nothing returned here tells the two cases apart.
void readLatest(std::int32_t handle, std::uint32_t api, Frame& data) {
  std::int32_t length = 0;
  std::uint64_t timeStamp = 0;
  std::int32_t status = 0;
  HAL_ReadCANPacketLatest(handle, static_cast<std::int32_t>(api), data.data(), &length,
                          &timeStamp, &status);
}

}  // namespace Orvex
