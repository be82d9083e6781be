// Registering and cancelling the CAN simulation callbacks, declared alike by
// both generations of the platform.
#include "standin/platform/CanCallbacks.h"

#include "standin/control/Export.h"

using HalSim::detail::canReceiveCallbacks;
using HalSim::detail::canSendCallbacks;
using HalSim::detail::canStatusCallbacks;

// The registry keeps param as given, so what it points to must live until the uid is cancelled.
HAL_EXPORT int32_t HALSIM_RegisterCanSendMessageCallback(HAL_CAN_SendMessageCallback callback,
                                                         void* param) {
  return canSendCallbacks().add(callback, param);
}

// Waits for the registry's lock, which a run of the callbacks holds throughout, so after it
// returns the callback is not running on another thread.
HAL_EXPORT void HALSIM_CancelCanSendMessageCallback(int32_t uid) {
  canSendCallbacks().cancel(uid);
}

HAL_EXPORT int32_t HALSIM_RegisterCanReceiveMessageCallback(
    HAL_CAN_ReceiveMessageCallback callback, void* param) {
  return canReceiveCallbacks().add(callback, param);
}

HAL_EXPORT void HALSIM_CancelCanReceiveMessageCallback(int32_t uid) {
  canReceiveCallbacks().cancel(uid);
}

// The status callbacks share one set of output pointers, so the last one to write a value has the
// final say.
HAL_EXPORT int32_t HALSIM_RegisterCanGetCANStatusCallback(HAL_CAN_GetCANStatusCallback callback,
                                                          void* param) {
  return canStatusCallbacks().add(callback, param);
}

HAL_EXPORT void HALSIM_CancelCanGetCANStatusCallback(int32_t uid) {
  canStatusCallbacks().cancel(uid);
}
