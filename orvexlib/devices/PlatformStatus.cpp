#include "orvexlib/devices/PlatformStatus.h"

namespace OrvexLib {

// The values are the platform library's own (its CAN.h and Errors.h of both
// generations): they are what a program is given back, so they are written
// here as numbers, with the platform's names beside them.
const char* platformStatusText(std::int32_t status) {
  switch (status) {
    case -44085: return "the frame is too long for the bus (HAL_ERR_CANSessionMux_BufferTooLong)";
    case -44086: return "the platform could not send the CAN frame (HAL_ERR_CANSessionMux_InvalidBuffer)";
    case -44087: return "no such CAN frame has come (HAL_ERR_CANSessionMux_MessageNotFound)";
    case -44088: return "the platform refused the CAN frame (HAL_ERR_CANSessionMux_NotAllowed)";
    case -44089: return "the platform's CAN service is not ready (HAL_ERR_CANSessionMux_NotInitialized)";
    case 44086: return "the CAN transmit queue is full: the frame was not sent (HAL_WARN_CANSessionMux_TxQueueFull)";
    case 44087: return "no CAN frame (HAL_WARN_CANSessionMux_NoToken)";
    case 44088: return "the CAN socket's buffer is full: the frame was not sent (HAL_WARN_CANSessionMux_SocketBufferFull)";
    case -35007: return "the CAN output buffer is full: is a device attached? (HAL_CAN_BUFFER_OVERRUN)";
    case -1154: return "the CAN receive timed out (HAL_CAN_TIMEOUT)";
    case -1004: return "the platform has no resources left for it (NO_AVAILABLE_RESOURCES)";
    case -1028: return "a parameter out of the platform's range (PARAMETER_OUT_OF_RANGE)";
    case -1030: return "a resource out of the platform's range (RESOURCE_OUT_OF_RANGE)";
    case -1098: return "the platform does not know the handle (HAL_HANDLE_ERROR)";
    case -1155: return "not supported in simulation (HAL_SIM_NOT_SUPPORTED)";
    default: return nullptr;
  }
}

}  // namespace OrvexLib
