/* The platform library's calls that this project makes, 2026 generation
 * (roboRIO), as libwpiHal.so / libwpiHald.so define them. The driver reaches
 * them only through platform/Platform.h; the simulated platform (sim/platform/)
 * includes this header to define them, so that a signature that drifts fails
 * to compile. Valid C and C++. */
#pragma once

#include "platform/HalShared.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { HAL_I2C_kInvalid = -1, HAL_I2C_kOnboard = 0, HAL_I2C_kMXP = 1 };

/* Opens the CAN device (manufacturer, deviceId 0-63, deviceType) on the
 * roboRIO's one CAN bus and returns its handle. *status is written only on
 * failure. */
HAL_CANHandle HAL_InitializeCAN(HAL_CANManufacturer manufacturer, int32_t deviceId,
                                HAL_CANDeviceType deviceType, int32_t* status);

/* Releases the handle and stops its repeating sends. */
void HAL_CleanCAN(HAL_CANHandle handle);

/* Sends dataSize (0-8) bytes with the 29-bit messageID: once for periodMs 0,
 * every periodMs for periodMs > 0; -1 stops a repeating send. */
void HAL_CAN_SendMessage(uint32_t messageID, const uint8_t* data, uint8_t dataSize,
                         int32_t periodMs, int32_t* status);

/* Takes a received frame whose identifier matches *messageID under
 * messageIDMask (in: the identifier asked for; out: the one received). data
 * must hold 8 bytes; *dataSize gets the frame's length, *timeStamp its time in
 * ms. *status: HAL_ERR_CANSessionMux_MessageNotFound or HAL_CAN_TIMEOUT when
 * no frame came, another negative value on failure. */
void HAL_CAN_ReceiveMessage(uint32_t* messageID, uint32_t messageIDMask, uint8_t* data,
                            uint8_t* dataSize, uint32_t* timeStamp, int32_t* status);

/* Copies the latest frame with API number apiId (10 bits) from the handle's
 * device into data (8 bytes), *length its length and *receivedTimestamp its
 * time in ms; the same frame again until a newer one comes. Where none has
 * come the outputs are left alone and *status is negative. */
void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId, uint8_t* data,
                             int32_t* length, uint64_t* receivedTimestamp, int32_t* status);

/* The time base of the CAN receive stamps, in milliseconds (32 bits,
 * wrapping). */
uint32_t HAL_GetCANPacketBaseTime(void);

/* A send refused: the robot controller's output buffer is full. */
#define HAL_CAN_BUFFER_OVERRUN -35007

/* What the CAN bus has done: its utilisation, bus-off and transmit-full
 * events, receive and transmit error counts. */
void HAL_CAN_GetCANStatus(float* percentBusUtilization, uint32_t* busOffCount,
                          uint32_t* txFullCount, uint32_t* receiveErrorCount,
                          uint32_t* transmitErrorCount, int32_t* status);

/* Non-zero while the robot's outputs are enabled (the FPGA's watchdog). */
HAL_Bool HAL_GetSystemActive(int32_t* status);

#ifdef __cplusplus
}  /* extern "C" */
#endif
