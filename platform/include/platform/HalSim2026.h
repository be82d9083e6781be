/* The platform library's desktop-simulation CAN callbacks, 2026 generation,
 * and its timing.
 * Send: everything is input; data is NULL when a release stops a repeating
 * send (dataSize 0, periodMs -1). Receive: *messageID and messageIDMask are
 * inputs; a callback answers by writing data (8 bytes), *dataSize, *timeStamp
 * (ms) and *status = 0, and leaves every output alone for a frame not its
 * own: the platform reports HAL_ERR_CANSessionMux_MessageNotFound when
 * *dataSize is still its sentinel and *status unchanged. Valid C and C++;
 * the simulation's timing only for C++, as WPILib's 2026 header gives it. */
#pragma once

#include "platform/Hal2026.h"
#include "platform/HalSimShared.h"
#ifdef __cplusplus
#include "platform/HalSimTiming.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the platform leaves in *dataSize for the callbacks to overwrite. */
#define HALSIM_CAN_NO_ANSWER_SIZE 42

typedef void (*HAL_CAN_SendMessageCallback)(const char* name, void* param, uint32_t messageID,
                                            const uint8_t* data, uint8_t dataSize,
                                            int32_t periodMs, int32_t* status);
typedef void (*HAL_CAN_ReceiveMessageCallback)(const char* name, void* param,
                                               uint32_t* messageID, uint32_t messageIDMask,
                                               uint8_t* data, uint8_t* dataSize,
                                               uint32_t* timeStamp, int32_t* status);

int32_t HALSIM_RegisterCanSendMessageCallback(HAL_CAN_SendMessageCallback callback, void* param);
void HALSIM_CancelCanSendMessageCallback(int32_t uid);
int32_t HALSIM_RegisterCanReceiveMessageCallback(HAL_CAN_ReceiveMessageCallback callback,
                                                 void* param);
void HALSIM_CancelCanReceiveMessageCallback(int32_t uid);

/* HAL_CAN_GetCANStatus runs these in order with the caller's pointers, every
 * one an output; each callback writes what it answers. */
typedef void (*HAL_CAN_GetCANStatusCallback)(const char* name, void* param,
                                             float* percentBusUtilization, uint32_t* busOffCount,
                                             uint32_t* txFullCount, uint32_t* receiveErrorCount,
                                             uint32_t* transmitErrorCount, int32_t* status);
int32_t HALSIM_RegisterCanGetCANStatusCallback(HAL_CAN_GetCANStatusCallback callback, void* param);
void HALSIM_CancelCanGetCANStatusCallback(int32_t uid);

#ifdef __cplusplus
}  /* extern "C" */
#endif
