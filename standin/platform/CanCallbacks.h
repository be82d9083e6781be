// The stand-in platform's CAN simulation callbacks: the registries the send,
// receive and status calls of either generation run. The Register and Cancel calls
// are the same in both generations (standin/platform/CanCallbacks.cpp); the callback types
// are those of the build's generation.
#pragma once

#include "platform/HalSimCallbacks.h"
#include "standin/platform/Callbacks.h"

namespace HalSim::detail {

inline Registry<HAL_CAN_SendMessageCallback> &canSendCallbacks() {
  return registryOf<HAL_CAN_SendMessageCallback>();
}

inline Registry<HAL_CAN_ReceiveMessageCallback> &canReceiveCallbacks() {
  return registryOf<HAL_CAN_ReceiveMessageCallback>();
}

inline Registry<HAL_CAN_GetCANStatusCallback> &canStatusCallbacks() {
  return registryOf<HAL_CAN_GetCANStatusCallback>();
}

} // namespace HalSim::detail
