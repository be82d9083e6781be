#include "driver/link/Device.h"

#include "platform/Platform.h"
#include "protocol/Catalogue.h"

namespace Orvex {

std::int32_t openController(std::int16_t deviceNumber) {
  return Platform::openDevice(Platform::kBus, kManufacturer, deviceNumber, kDeviceType);
}

void releaseController(std::int32_t handle) { Platform::releaseDevice(handle); }

void readLatest(std::int32_t handle, std::uint32_t api, Frame& data) {
  try {
    Platform::latestFrame(handle, static_cast<std::int32_t>(api), data.data());
  } catch (...) {
    // Whatever the platform threw: as if no frame had come.
  }
}

}  // namespace Orvex
