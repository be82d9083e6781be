/* What both generations of the platform library declare alike: the base
 * types, the CAN statuses, the input voltage and the I2C calls. Included by
 * Hal2026.h and Hal2027.h; valid C and C++. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t HAL_Bool;
typedef int32_t HAL_Handle;
typedef HAL_Handle HAL_CANHandle;
typedef int32_t HAL_CANManufacturer; /* a maker's number, 0-20 */
typedef int32_t HAL_CANDeviceType;   /* 0-13, 31; 2 = motor controller */
typedef int32_t HAL_I2CPort;         /* 0 or 1; the names differ per generation */

#define HAL_CAN_SEND_PERIOD_NO_REPEAT 0
#define HAL_CAN_SEND_PERIOD_STOP_REPEATING -1
/* Receive statuses: no frame with that identifier has come, or none in time. */
#define HAL_ERR_CANSessionMux_MessageNotFound -44087
#define HAL_CAN_TIMEOUT -1154
/* A handle that is not open (or a notifier that could not be made). */
#define HAL_HANDLE_ERROR -1098
/* Send statuses: the platform refused the buffer or the identifier, or its
 * CAN service is not ready; the output buffer is full (no device attached?). */
#define HAL_ERR_CANSessionMux_InvalidBuffer -44086
#define HAL_ERR_CANSessionMux_NotAllowed -44088
#define HAL_ERR_CANSessionMux_NotInitialized -44089
#define HAL_CAN_BUFFER_OVERRUN -35007
/* A warning: positive, as every warning status is. */
#define HAL_WARN_CANSessionMux_NoToken 44087

/* The robot controller's input voltage (the battery's), in volts; the
 * simulation's follows HALSIM_SetRoboRioVInVoltage (12 V at start). */
double HAL_GetVinVoltage(int32_t* status);

/* I2C. deviceAddress is the 7-bit address; the transfers return >= 0 on
 * success, -1 on abort. */

/* Opens the port; *status is written only on failure. */
void HAL_InitializeI2C(HAL_I2CPort port, int32_t* status);
/* Writes sendSize bytes to the device. */
int32_t HAL_WriteI2C(HAL_I2CPort port, int32_t deviceAddress, const uint8_t* dataToSend,
                     int32_t sendSize);
/* Reads count bytes from the device into buffer. */
int32_t HAL_ReadI2C(HAL_I2CPort port, int32_t deviceAddress, uint8_t* buffer, int32_t count);
/* Closes the port. */
void HAL_CloseI2C(HAL_I2CPort port);

#ifdef __cplusplus
}  /* extern "C" */
#endif
