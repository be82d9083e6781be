/* The platform library's desktop-simulation CAN callbacks, its timing and the
 * calls the simulated devices make beside them, 2027 generation.
 * Send: everything is input; a release stops a repeating send with a zeroed
 * message and periodMs -1. Receive: busId and messageId (exact, no mask) are
 * inputs; a callback answers by filling *message (timeStamp in us, flags,
 * dataSize, data) and *status = 0, and leaves both alone for a frame not its
 * own: the platform reports HAL_ERR_CANSessionMux_MessageNotFound when
 * message->message.dataSize is still its sentinel and *status unchanged, and
 * leaves the sentinel in the caller's message. Valid C and C++. */
#pragma once

#include "platform/Hal2027.h"
#include "platform/HalSimShared.h"
#include "platform/HalSimTiming.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the platform leaves in message->message.dataSize for the callbacks. */
#define HALSIM_CAN_NO_ANSWER_SIZE 100

typedef void (*HAL_CAN_SendMessageCallback)(const char* name, void* param, int32_t busId,
                                            uint32_t messageId,
                                            const struct HAL_CANMessage* message,
                                            int32_t periodMs, int32_t* status);
typedef void (*HAL_CAN_ReceiveMessageCallback)(const char* name, void* param, int32_t busId,
                                               uint32_t messageId,
                                               struct HAL_CANReceiveMessage* message,
                                               int32_t* status);

/* The Driver Station's robot mode, carried by its next packet. */
HAL_RobotMode HALSIM_GetDriverStationRobotMode(void);
void HALSIM_SetDriverStationRobotMode(HAL_RobotMode mode);

int32_t HALSIM_RegisterCanSendMessageCallback(HAL_CAN_SendMessageCallback callback, void* param);
void HALSIM_CancelCanSendMessageCallback(int32_t uid);
int32_t HALSIM_RegisterCanReceiveMessageCallback(HAL_CAN_ReceiveMessageCallback callback,
                                                 void* param);
void HALSIM_CancelCanReceiveMessageCallback(int32_t uid);

/* HAL_CAN_GetCANStatus runs these in order with the caller's bus and
 * pointers, every pointer an output; each callback writes what it answers. */
typedef void (*HAL_CAN_GetCANStatusCallback)(const char* name, void* param, int32_t busId,
                                             float* percentBusUtilization, uint32_t* busOffCount,
                                             uint32_t* txFullCount, uint32_t* receiveErrorCount,
                                             uint32_t* transmitErrorCount, int32_t* status);
int32_t HALSIM_RegisterCanGetCANStatusCallback(HAL_CAN_GetCANStatusCallback callback, void* param);
void HALSIM_CancelCanGetCANStatusCallback(int32_t uid);

/* Publishes the last Driver Station packet (HALSIM_NotifyDriverStationNewData)
 * to the cached state that HAL_GetOutputsEnabled answers in simulation, as a
 * robot program's loop does each cycle; nothing enabled when no Driver Station
 * is attached. Non-zero when the cache was updated. The simulated devices call
 * it after an enable or disable, as WPILib's own Driver Station simulation
 * does, so that it takes effect without a robot loop. */
HAL_Bool HAL_RefreshDSData(void);

#ifdef __cplusplus
}  /* extern "C" */
#endif
