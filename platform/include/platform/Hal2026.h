/* The platform library's calls that this project makes, 2026 generation
 * (roboRIO), as libwpiHal.so / libwpiHald.so define them. The driver reaches
 * them only through platform/Platform.h; the simulated platform (standin/platform/)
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

/* Non-zero while the robot's outputs are enabled (the FPGA's watchdog). */
HAL_Bool HAL_GetSystemActive(int32_t* status);

/* What the platform library runs on. */
typedef int32_t HAL_RuntimeType;
enum { HAL_Runtime_RoboRIO = 0, HAL_Runtime_RoboRIO2 = 1, HAL_Runtime_Simulation = 2 };
HAL_RuntimeType HAL_GetRuntimeType(void);

/* The platform's time in microseconds: since the FPGA's reset on the robot;
 * in simulation the simulated clock, which a test may pause and step
 * (platform/HalSimTiming.h). The notifiers' alarms are on this clock. */
uint64_t HAL_GetFPGATime(int32_t* status);

/* What the CAN bus has done since the platform started: its utilisation (as
 * a percent, by WPILib's Java documentation), bus-off and transmit-buffer-full
 * events, receive and transmit error counts. In simulation the GetCanStatus
 * callbacks write them; with none registered nothing is written. */
void HAL_CAN_GetCANStatus(float* percentBusUtilization, uint32_t* busOffCount,
                          uint32_t* txFullCount, uint32_t* receiveErrorCount,
                          uint32_t* transmitErrorCount, int32_t* status);

/* Notifiers: a one-shot alarm on the HAL_GetFPGATime clock that one thread
 * waits for. HAL_HANDLE_ERROR and handle 0 when none can be made. A call with
 * a handle that is not one returns and leaves *status alone. */
typedef HAL_Handle HAL_NotifierHandle;
HAL_NotifierHandle HAL_InitializeNotifier(int32_t* status);
/* A label, which the simulation's notifier list shows. */
void HAL_SetNotifierName(HAL_NotifierHandle notifierHandle, const char* name, int32_t* status);
/* Arms the alarm for the absolute time triggerTime (us), replacing the last,
 * and wakes the waiter to read it: a time already past rings at once (in
 * simulation even while timing is paused). UINT64_MAX arms none. */
void HAL_UpdateNotifierAlarm(HAL_NotifierHandle notifierHandle, uint64_t triggerTime,
                             int32_t* status);
/* Drops the alarm without waking the waiter. */
void HAL_CancelNotifierAlarm(HAL_NotifierHandle notifierHandle, int32_t* status);
/* Blocks until the alarm rings, which uses it up, and returns the time then;
 * 0 once the notifier is stopped or cleaned, or for a handle that is not one. */
uint64_t HAL_WaitForNotifierAlarm(HAL_NotifierHandle notifierHandle, int32_t* status);
/* Ends the notifier for good: its waiter returns 0, and so does every wait after. */
void HAL_StopNotifier(HAL_NotifierHandle notifierHandle, int32_t* status);
/* Stops the notifier and frees its handle. */
void HAL_CleanNotifier(HAL_NotifierHandle notifierHandle);

#ifdef __cplusplus
}  /* extern "C" */
#endif
