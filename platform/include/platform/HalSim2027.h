/* The platform library's desktop-simulation CAN callbacks, 2027 generation.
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

int32_t HALSIM_RegisterCanSendMessageCallback(HAL_CAN_SendMessageCallback callback, void* param);
void HALSIM_CancelCanSendMessageCallback(int32_t uid);
int32_t HALSIM_RegisterCanReceiveMessageCallback(HAL_CAN_ReceiveMessageCallback callback,
                                                 void* param);
void HALSIM_CancelCanReceiveMessageCallback(int32_t uid);

#ifdef __cplusplus
}  /* extern "C" */
#endif
