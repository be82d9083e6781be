// The platform's I2C services, simulated: a bus with no device on it, so every
// transfer fails as a real bus reports a missing device.
#include "sim/State.h"

using HalSim::detail::state;
using HalSim::detail::throwIfRequested;

#define HAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
constexpr std::int32_t kNoDevice = -1;
}

HAL_EXPORT void HAL_InitializeI2C(std::int32_t /*port*/, std::int32_t* status) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::InitializeI2C);
  *status = 0;
}

HAL_EXPORT std::int32_t HAL_WriteI2C(std::int32_t /*port*/, std::int32_t /*deviceAddress*/,
                                     const std::uint8_t* /*dataToSend*/,
                                     std::int32_t /*sendSize*/) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::WriteI2C);
  return kNoDevice;
}

HAL_EXPORT std::int32_t HAL_ReadI2C(std::int32_t /*port*/, std::int32_t /*deviceAddress*/,
                                    std::uint8_t* /*buffer*/, std::int32_t /*count*/) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::ReadI2C);
  return kNoDevice;
}

HAL_EXPORT void HAL_CloseI2C(std::int32_t /*port*/) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, HalSim::Call::CloseI2C);
}
