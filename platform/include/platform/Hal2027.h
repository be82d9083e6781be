/* The platform library's calls that this project makes, 2027 generation
 * (linuxsystemcore), as libwpiHal.so / libwpiHald.so define them. The driver
 * reaches them only through platform/Platform.h; the simulated platform
 * (standin/platform/) includes this header to define them, so that a signature that
 * drifts fails to compile. Valid C and C++.
 *
 * Left out on purpose: HAL_GetSystemActive. On the controller it is a stub
 * that always answers "not active" with an error status; the robot's enabled
 * state comes from HAL_GetOutputsEnabled. Not declaring it makes a call of it
 * fail to compile. */
#pragma once

#include <stddef.h>

#include "platform/HalShared.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t HAL_Status;
enum { HAL_I2C_PORT_INVALID = -1, HAL_I2C_PORT_0 = 0, HAL_I2C_PORT_1 = 1 };

/* CAN buses: 0-4 the controller's FD-capable ports can_s0..4, 5-24 can_d0..19. */
enum { HAL_CAN_BUS_S0 = 0 };

/* HAL_CANMessage.flags */
enum { HAL_CAN_NO_FLAGS = 0x0, HAL_CAN_FD_BITRATESWITCH = 0x1, HAL_CAN_FD_DATALENGTH = 0x2 };

#define HAL_PARAMETER_OUT_OF_RANGE -1028

/* The Driver Station's robot mode. */
typedef int32_t HAL_RobotMode;
enum { HAL_ROBOT_MODE_UNKNOWN = 0, HAL_ROBOT_MODE_AUTONOMOUS = 1, HAL_ROBOT_MODE_TELEOPERATED = 2,
       HAL_ROBOT_MODE_UTILITY = 3 };

/* Send statuses of the controller's CAN service besides the shared ones
 * (platform/HalShared.h): its kernel queue is full and the frame is not sent
 * (a positive warning, generally a disconnected bus); the socket's buffer is
 * full (too many frames); a frame too long (defined only). */
#define HAL_WARN_CANSessionMux_TxQueueFull 44086
#define HAL_WARN_CANSessionMux_SocketBufferFull 44088
#define HAL_ERR_CANSessionMux_BufferTooLong -44085

/* One frame: up to 64 data bytes (CAN FD), dataSize of them valid. */
struct HAL_CANMessage {
  int32_t flags; /* HAL_CAN_NO_FLAGS or FD flags */
  uint8_t dataSize;
  uint8_t data[64];
};

/* A received frame with its time in microseconds (the platform's monotonic
 * time). */
struct HAL_CANReceiveMessage {
  uint64_t timeStamp;
  struct HAL_CANMessage message;
};

/* Opens the CAN device (manufacturer, deviceId 0-63, deviceType) on bus busId
 * and returns its handle. *status is written only on failure
 * (HAL_PARAMETER_OUT_OF_RANGE for a bus the controller lacks). */
HAL_CANHandle HAL_InitializeCAN(int32_t busId, HAL_CANManufacturer manufacturer, int32_t deviceId,
                                HAL_CANDeviceType deviceType, int32_t* status);

/* Releases the handle and stops its repeating sends. */
void HAL_CleanCAN(HAL_CANHandle handle);

/* Sends message->dataSize (0-64) bytes with the 29-bit messageId on bus busId:
 * once for periodMs 0, every periodMs for periodMs > 0; -1 stops a repeating
 * send. */
void HAL_CAN_SendMessage(int32_t busId, uint32_t messageId, const struct HAL_CANMessage* message,
                         int32_t periodMs, int32_t* status);

/* Takes the newest frame received on bus busId with exactly the identifier
 * messageId (no mask) into *message. *status: HAL_ERR_CANSessionMux_
 * MessageNotFound or HAL_CAN_TIMEOUT when no frame came, another negative
 * value on failure; then *message holds no frame (its dataSize may be
 * anything). */
void HAL_CAN_ReceiveMessage(int32_t busId, uint32_t messageId, struct HAL_CANReceiveMessage* message,
                            int32_t* status);

/* The latest frame with API number apiId (10 bits) from the handle's device,
 * on the handle's bus; the same frame again until a newer one comes. Where
 * none has come *status is negative and *message holds no frame. */
void HAL_ReadCANPacketLatest(HAL_CANHandle handle, int32_t apiId,
                             struct HAL_CANReceiveMessage* message, int32_t* status);

/* Non-zero while the control system enables the robot's outputs (on the
 * controller the live watchdog state). */
HAL_Bool HAL_GetOutputsEnabled(void);

/* The platform's monotonic time in microseconds, the CAN receive stamps'
 * time base; in simulation the simulated clock, which a test may pause and
 * step (platform/HalSimTiming.h). The notifiers' alarms are on this clock. */
uint64_t HAL_GetMonotonicTime(void);

/* What the platform library runs on. */
typedef int32_t HAL_RuntimeType;
enum { HAL_RUNTIME_SYSTEMCORE = 0, HAL_RUNTIME_SIMULATION = 1 };
HAL_RuntimeType HAL_GetRuntimeType(void);

/* What CAN bus busId has done, the figures of 2026 (platform/Hal2026.h). On
 * the controller (alpha-6) a stub: *status HAL_HANDLE_ERROR, the outputs left
 * alone. */
void HAL_CAN_GetCANStatus(int32_t busId, float* percentBusUtilization, uint32_t* busOffCount,
                          uint32_t* txFullCount, uint32_t* receiveErrorCount,
                          uint32_t* transmitErrorCount, int32_t* status);

/* wpiutil's string view: len bytes at str, no terminator needed. */
struct WPI_String {
  const char* str;
  size_t len;
};

/* Notifiers: an alarm on the HAL_GetMonotonicTime clock, and a wpiutil signal
 * object that resets when a wait returns with it (platform/Waits2027.h): a
 * thread waits on the handle itself. After it rang, the alarm must be
 * acknowledged before it rings again. HAL_HANDLE_ERROR and handle 0 when none
 * can be made. */
typedef HAL_Handle HAL_NotifierHandle;
HAL_NotifierHandle HAL_CreateNotifier(int32_t* status);
/* A label, which the simulation's notifier list shows. */
void HAL_SetNotifierName(HAL_NotifierHandle notifierHandle, const struct WPI_String* name,
                         int32_t* status);
/* Arms the alarm (us) at alarmTime, absolute on the monotonic clock or else
 * from now, then every intervalTime (0: once); a time already past rings at
 * once. ack acknowledges the last ring. */
void HAL_SetNotifierAlarm(HAL_NotifierHandle notifierHandle, uint64_t alarmTime,
                          uint64_t intervalTime, HAL_Bool absolute, HAL_Bool ack,
                          int32_t* status);
/* Drops the alarms to come (ack as above). */
void HAL_CancelNotifierAlarm(HAL_NotifierHandle notifierHandle, HAL_Bool ack, int32_t* status);
/* The last ring is serviced. */
void HAL_AcknowledgeNotifierAlarm(HAL_NotifierHandle notifierHandle, int32_t* status);
/* Intervals skipped because an alarm was handled one interval late or more
 * (-1 for a handle that is not one). A repeating alarm that comes due while
 * the last ring is unacknowledged is dropped without being counted. */
int32_t HAL_GetNotifierOverrun(HAL_NotifierHandle notifierHandle, int32_t* status);
/* Frees the notifier; a wait on it returns as for a destroyed object. */
void HAL_DestroyNotifier(HAL_NotifierHandle notifierHandle);

#ifdef __cplusplus
}  /* extern "C" */

static_assert(sizeof(HAL_CANMessage) == 72 && sizeof(HAL_CANReceiveMessage) == 80,
              "the platform's CAN message layout");
#endif
