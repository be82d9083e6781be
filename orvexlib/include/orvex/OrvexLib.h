/* OrvexLib: the device API of the Orvex motor controllers (the four-channel
 * OrvexQuad and the single-channel OrvexSmall, on CAN bus 0) and of the Venli
 * analog sensor board (I2C), as C functions of libOrvexLib.so (OrvexLib.dll).
 * The C++ classes of orvex/OrvexQuad.hpp, orvex/OrvexSmall.hpp and
 * orvex/VenliBoard.hpp are written over these functions in their headers,
 * so one binary serves every compiler; a Java binding calls them the same way.
 *
 * One object per device, any number of devices: a device is opened by its
 * device number (controllers, 1 to 63) or its I2C port (the board) and
 * addressed through the handle the open returns. Handles are positive
 * integers that every call checks; a closed device's handle stays invalid
 * (a device opened again gets a new one) for at least 2^31 - 1 opens.
 *
 * One bus thread serves every open controller of the process, and one board
 * thread every open board (so that no I2C transfer, however slow, delays a
 * CAN frame): started by the first open, ended by the last close (and at
 * exit). The bus thread
 *  - sends every open controller its heartbeat every 100 ms, on absolute
 *    deadlines ("system active" only while the platform reports the robot's
 *    outputs enabled on two looks in a row, else "not active"); a closed
 *    controller gets no more heartbeats, so its watchdog stops its motors;
 *  - polls the readings that callers read: a reading is polled from its
 *    first read (or wait) on, and no longer once nobody has read it for
 *    ORVEXLIB_SETTING_POLL_EXPIRY_MS. The readings whose replies share a
 *    CAN identifier (a lane: the four currents, the four speeds, the
 *    temperature, each text) are asked one at a time, one after the other as
 *    soon as the last is answered; lanes run side by side. A four-channel
 *    controller's currents and speeds refresh within about 45 ms, its
 *    temperature within about 20 ms, a single-channel controller's current
 *    and encoder within about 100 ms; the texts, which do not change, are
 *    asked once a second;
 *  - looks for a reply the model's pause after its request (10 ms
 *    four-channel, 100 ms single-channel; later for a controller seen to
 *    answer late) and waits ORVEXLIB_SETTING_LATE_REPLY_MS more for it;
 *  - takes a frame as a reply only if the platform reports it with status 0,
 *    the identifier asked for, at least the bytes its reading needs, and a
 *    time stamp no earlier than the request was sent. Anything else is
 *    rejected and counted. An exchange whose reply did not come in time is a
 *    miss: its lane then waits until no frame has come with its identifier
 *    for 200 ms before its next request, so that a late reply is never taken
 *    for a later request (of another channel, say), whatever its delay; a
 *    controller seen to answer late is given that much longer from then on;
 *  - keeps the bus load it plans, with the controllers' own periodic frames,
 *    within ORVEXLIB_SETTING_BUS_BUDGET_PERCENT of the 1 Mbit/s bus: past
 *    it, the polls are spaced out evenly over the devices (those marked slow
 *    first, those marked fast last; within each, the readings that refresh
 *    fastest first), never past once a second, heartbeats never
 *    (OrvexLib_busLoad, OrvexLib_setPriority);
 *  - keeps each device's health (OrvexLib_health): answering, not
 *    answering, heartbeats failing, replies rejected; it writes one line on
 *    standard error each time a device's health changes.
 * The board thread converts the board's inputs being read, one after the
 * other (the configuration write, a 1 ms pause, the register selection and
 * the 2-byte read), in rounds on absolute 10 ms deadlines: every input read
 * is converted every 10 ms on average (one interval a little more or less,
 * as its transfers take).
 *
 * Readings never block and never send: OrvexLib_read() copies the latest
 * value, the time it was received and its state. A reading is fresh only
 * while its age, at the moment it is read, is within its limit (about three
 * of its planned refreshes and its reply's wait): a value is never called
 * fresh because the bus thread could not run to say otherwise. Commands are
 * sent at once from the calling thread, take no lock the bus thread holds,
 * and return the platform's status when the platform did not send the frame
 * (one refused for a full transmit queue is tried again up to three times,
 * 0.2 ms apart, as the queue drains a frame in 0.16 ms).
 * Every function may be called from any thread. Nothing is printed on a
 * call: every function returns a status (ORVEXLIB_OK or an error whose text
 * OrvexLib_statusText() gives).
 *
 * Times are microseconds on the platform's clock: HAL_GetFPGATime() on the
 * 2026 platform (roboRIO), HAL_GetMonotonicTime() on the 2027 platform
 * (linuxsystemcore) - the clock of WPILib's Timer.getFPGATimestamp() (2026)
 * and Timer.getMonotonicTimestamp() (2027), in microseconds. In WPILib's
 * desktop simulation it is the simulation's clock: with its timing paused
 * nothing ages and nothing is polled, and each step of it runs the bus
 * thread's work of that time before the step returns. OrvexLib_nowMicros()
 * reads it. A 2026 robot stamps CAN frames in whole milliseconds, so receive
 * times there are as exact as that.
 *
 * Valid C (C99) and C++. Every struct has a fixed layout on every platform
 * (8-byte fields first). */
#ifndef ORVEX_ORVEXLIB_H
#define ORVEX_ORVEXLIB_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(ORVEX_BUILDING_ORVEXLIB)
#define ORVEXLIB_API __declspec(dllexport)
#else
#define ORVEXLIB_API __declspec(dllimport)
#endif
#else
#define ORVEXLIB_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A device's handle: positive, 0 is never one. */
typedef int32_t OrvexLib_Handle;

/* Every function's result: ORVEXLIB_OK (0), one of the library's errors
 * below (-1 to -99), or, where a function says so, the platform's own status
 * of a call that failed: its errors (HAL_ERR_CANSessionMux_NotAllowed
 * -44088, HAL_ERR_CANSessionMux_InvalidBuffer -44086, HAL_CAN_BUFFER_OVERRUN
 * -35007, ...) and the warnings with which a platform reports a frame it did
 * not send (HAL_WARN_CANSessionMux_TxQueueFull 44086,
 * HAL_WARN_CANSessionMux_SocketBufferFull 44088). Anything but ORVEXLIB_OK
 * is a failure; OrvexLib_statusText() names each. */
typedef int32_t OrvexLib_Status;

enum {
  ORVEXLIB_OK = 0,
  /* The handle is not that of an open device (never was, or closed). */
  ORVEXLIB_ERROR_HANDLE = -1,
  /* A controller's device number outside 1 to 63. */
  ORVEXLIB_ERROR_DEVICE_NUMBER = -2,
  /* The device is open already (a second open of the same device). */
  ORVEXLIB_ERROR_ALREADY_OPEN = -3,
  /* The device number is open as the other controller model: both models
   * answer to the same CAN identifiers, so one number serves one controller. */
  ORVEXLIB_ERROR_NUMBER_IN_USE = -4,
  /* The device has no such reading, or no such channel or input. */
  ORVEXLIB_ERROR_READING = -5,
  /* A channel outside the controller's (0 to 3 four-channel, 0 single-channel). */
  ORVEXLIB_ERROR_CHANNEL = -6,
  /* A motor frequency outside 0 to 20000 Hz. */
  ORVEXLIB_ERROR_FREQUENCY = -7,
  /* A speed that is not a number. */
  ORVEXLIB_ERROR_SPEED = -8,
  /* A null pointer, or a text buffer smaller than 1 byte. */
  ORVEXLIB_ERROR_ARGUMENT = -9,
  /* The text did not fit the buffer; the buffer holds its start. */
  ORVEXLIB_ERROR_TEXT_TRUNCATED = -10,
  /* The wait ended at its time limit without an update. */
  ORVEXLIB_ERROR_TIMEOUT = -11,
  /* An I2C port other than 0 or 1, or a reference voltage outside 0.1 to
   * 10 V (or not a number). */
  ORVEXLIB_ERROR_BOARD = -12,
  /* No such setting, or a value outside its range. */
  ORVEXLIB_ERROR_SETTING = -13,
  /* The bus thread could not be started; nothing was opened. */
  ORVEXLIB_ERROR_THREAD = -14,
  /* The system refused the bus thread's real-time priority (not permitted,
   * or not offered on this platform): by the setting's call, the setting is
   * not changed; by an open (the system refused at the thread's start what
   * it had allowed before), nothing was opened. */
  ORVEXLIB_ERROR_PRIORITY = -15,
  /* The device was closed while the call waited. */
  ORVEXLIB_ERROR_CLOSED = -16,
  /* This process is a fork of one that had devices open: the library's bus
   * thread, and the platform's own threads, stayed in the parent. Open the
   * devices in the process that uses them (a fork before the first open
   * gets a library of its own). */
  ORVEXLIB_ERROR_FORKED = -17,
  /* A call of the platform library threw an exception: nothing was sent. */
  ORVEXLIB_ERROR_PLATFORM_THREW = -18
};

/* The text of a status: static, never freed. A platform status is named
 * with its number ("the platform refused the CAN frame
 * (HAL_ERR_CANSessionMux_NotAllowed, -44088)"); an unknown one gives
 * "unknown status". */
ORVEXLIB_API const char* OrvexLib_statusText(OrvexLib_Status status);

/* ---- Opening and closing ------------------------------------------------ */

/* Opens the four-channel controller with CAN device number 1 to 63 on bus 0
 * and stores its handle in *handle (left alone on an error). Sends nothing
 * but its heartbeats: configure the motor frequency with
 * OrvexLib_configure(). Errors: ORVEXLIB_ERROR_DEVICE_NUMBER,
 * ORVEXLIB_ERROR_ALREADY_OPEN, ORVEXLIB_ERROR_NUMBER_IN_USE,
 * ORVEXLIB_ERROR_ARGUMENT (null handle), ORVEXLIB_ERROR_THREAD,
 * ORVEXLIB_ERROR_PRIORITY, ORVEXLIB_ERROR_FORKED,
 * ORVEXLIB_ERROR_PLATFORM_THREW, or the platform's status when it could not
 * open the device (HAL_InitializeCAN). */
ORVEXLIB_API OrvexLib_Status OrvexLib_openQuad(int32_t deviceNumber, OrvexLib_Handle* handle);

/* The same for the single-channel controller. */
ORVEXLIB_API OrvexLib_Status OrvexLib_openSmall(int32_t deviceNumber, OrvexLib_Handle* handle);

/* Opens the sensor board on I2C port 0 or 1 (the robot controller's board
 * port is 1); its voltages are raw x referenceVolts / 2048, referenceVolts
 * 0.1 to 10. Errors: ORVEXLIB_ERROR_BOARD, ORVEXLIB_ERROR_ALREADY_OPEN,
 * ORVEXLIB_ERROR_ARGUMENT, ORVEXLIB_ERROR_THREAD, ORVEXLIB_ERROR_FORKED,
 * ORVEXLIB_ERROR_PLATFORM_THREW. */
ORVEXLIB_API OrvexLib_Status OrvexLib_openBoard(int32_t port, double referenceVolts,
                                                OrvexLib_Handle* handle);

/* Closes the device: no more heartbeats or polls; waits of it end with
 * ORVEXLIB_ERROR_CLOSED. The last close ends the bus thread. Errors:
 * ORVEXLIB_ERROR_HANDLE. */
ORVEXLIB_API OrvexLib_Status OrvexLib_close(OrvexLib_Handle handle);

/* ---- Commands: one frame each, sent at once from the calling thread ----- */

/* Drives the channel's motor at speed -1 to 1 (values beyond are taken as
 * -1 or 1). The controller applies it while its heartbeats say "system
 * active". ORVEXLIB_OK means the platform took the frame to send it; a
 * failed send returns the platform's status (the frame was not sent; the
 * device's health counts it). Errors: ORVEXLIB_ERROR_HANDLE (or a board's
 * handle), ORVEXLIB_ERROR_CHANNEL, ORVEXLIB_ERROR_SPEED (not a number:
 * nothing sent), ORVEXLIB_ERROR_FORKED, ORVEXLIB_ERROR_PLATFORM_THREW, the
 * platform's status. */
ORVEXLIB_API OrvexLib_Status OrvexLib_setSpeed(OrvexLib_Handle handle, int32_t channel,
                                               double speed);

/* Disables the channel's motor. Errors as OrvexLib_setSpeed. */
ORVEXLIB_API OrvexLib_Status OrvexLib_disable(OrvexLib_Handle handle, int32_t channel);

/* Sets the channel's motor frequency, 0 to 20000 Hz. Errors as
 * OrvexLib_setSpeed, and ORVEXLIB_ERROR_FREQUENCY. */
ORVEXLIB_API OrvexLib_Status OrvexLib_configure(OrvexLib_Handle handle, int32_t channel,
                                                int32_t frequencyHz);

/* Sets the channel's encoder count to 0. Errors as OrvexLib_setSpeed. */
ORVEXLIB_API OrvexLib_Status OrvexLib_resetEncoder(OrvexLib_Handle handle, int32_t channel);

/* The factor by which ORVEXLIB_READING_ENCODER_DISTANCE multiplies the
 * channel's encoder ticks (1 when opened); the distance has its unit. Sends
 * nothing. Errors as OrvexLib_setSpeed, and ORVEXLIB_ERROR_ARGUMENT (not a
 * finite number). */
ORVEXLIB_API OrvexLib_Status OrvexLib_setDistancePerTick(OrvexLib_Handle handle, int32_t channel,
                                                         double distancePerTick);

/* ---- Readings ------------------------------------------------------------ */

/* The readings, each with an index: the channel (controllers) or the input
 * (board, 0 to 3); a reading without channels takes index 0.
 *   reading                          four-channel  single-channel  board
 *   CURRENT_AMPS (single-channel: whole amps)
 *                                    0-3           0
 *   SPEED_RPM (0 to 65535)           0-3
 *   TEMPERATURE_CELSIUS              0
 *   ENCODER_TICKS                    0-3           0
 *   ENCODER_DISTANCE (ticks x factor) 0-3          0
 *   INPUT_RAW (0 to 4095)                                          0-3
 *   INPUT_VOLTS                                                    0-3
 * A single-channel current is in whole amps: that model sends no fraction.
 * The four-channel encoders come from the controller's periodic frames,
 * every other controller reading from a request and its reply. */
enum {
  ORVEXLIB_READING_CURRENT_AMPS = 1,
  ORVEXLIB_READING_SPEED_RPM = 2,
  ORVEXLIB_READING_TEMPERATURE_CELSIUS = 3,
  ORVEXLIB_READING_ENCODER_TICKS = 4,
  ORVEXLIB_READING_ENCODER_DISTANCE = 5,
  ORVEXLIB_READING_INPUT_RAW = 6,
  ORVEXLIB_READING_INPUT_VOLTS = 7
};

/* The texts of both controller models, each from one request and its
 * replies, in the formats "Firmware Version: [1.4.12]", "Hardware: Orvex
 * Quad, Version: 3" (or "Orvex Small"; a four-channel controller reporting
 * neither model gives "No Hardware Found!", a single-channel one "Orvex
 * Small") and "12345678-89ABCDEF-00000001". A buffer of
 * ORVEXLIB_TEXT_CAPACITY bytes holds any of them. */
enum {
  ORVEXLIB_TEXT_FIRMWARE = 1,
  ORVEXLIB_TEXT_HARDWARE = 2,
  ORVEXLIB_TEXT_SERIAL = 3
};
#define ORVEXLIB_TEXT_CAPACITY 64

/* A reading's state, judged when it is read. */
enum {
  /* No reply yet: the value is 0. */
  ORVEXLIB_NEVER_RECEIVED = 0,
  /* The value is the reply to the reading's own request (or the
   * controller's periodic frame), and no older than the reading's limit:
   * ORVEXLIB_SETTING_STALE_ROUNDS of its planned refreshes, plus its reply's
   * wait. */
  ORVEXLIB_FRESH = 1,
  /* Older than that (no reply lately: OrvexLib_health says why), or no
   * longer polled (nobody read it): the value is the last one received. */
  ORVEXLIB_STALE = 2
};

/* What a read copies out. 24 bytes on every platform. */
typedef struct OrvexLib_Sample {
  double value;            /* in the reading's unit; 0 before any reply */
  int64_t receivedMicros;  /* when its reply arrived (platform clock); 0 before any */
  int32_t state;           /* ORVEXLIB_NEVER_RECEIVED, _FRESH or _STALE */
  uint32_t updates;        /* replies taken for this reading so far (wraps) */
} OrvexLib_Sample;

/* Copies the reading's latest value, its receive time and state into
 * *sample, and keeps the reading polled. Never blocks, never sends. Errors:
 * ORVEXLIB_ERROR_HANDLE, ORVEXLIB_ERROR_READING, ORVEXLIB_ERROR_ARGUMENT. */
ORVEXLIB_API OrvexLib_Status OrvexLib_read(OrvexLib_Handle handle, int32_t reading, int32_t index,
                                           OrvexLib_Sample* sample);

/* The same, one field at a time, for callers that cannot take a struct (a
 * thin JNI layer): the value (NaN on an error), the receive time and the
 * state (a negative status on an error). Three calls may see two replies. */
ORVEXLIB_API double OrvexLib_readValue(OrvexLib_Handle handle, int32_t reading, int32_t index);
ORVEXLIB_API int64_t OrvexLib_readReceivedMicros(OrvexLib_Handle handle, int32_t reading,
                                                 int32_t index);
ORVEXLIB_API int32_t OrvexLib_readState(OrvexLib_Handle handle, int32_t reading, int32_t index);

/* Waits until the reading takes its next reply after this call, at most
 * timeoutMs (0 or more) milliseconds, then copies it as OrvexLib_read does.
 * The reading is polled meanwhile. Errors: those of OrvexLib_read,
 * ORVEXLIB_ERROR_TIMEOUT (the sample holds the latest value all the same),
 * ORVEXLIB_ERROR_CLOSED. */
ORVEXLIB_API OrvexLib_Status OrvexLib_waitForUpdate(OrvexLib_Handle handle, int32_t reading,
                                                    int32_t index, int32_t timeoutMs,
                                                    OrvexLib_Sample* sample);

/* Writes the controller's text (ORVEXLIB_TEXT_*) into buffer (bufferBytes
 * bytes, NUL-terminated; "" before any reply) and its receive time and
 * state into *sample (value 0), which may be null. Never blocks, never
 * sends; keeps the text polled. Errors: ORVEXLIB_ERROR_HANDLE,
 * ORVEXLIB_ERROR_READING, ORVEXLIB_ERROR_ARGUMENT,
 * ORVEXLIB_ERROR_TEXT_TRUNCATED. */
ORVEXLIB_API OrvexLib_Status OrvexLib_readText(OrvexLib_Handle handle, int32_t text, char* buffer,
                                               int32_t bufferBytes, OrvexLib_Sample* sample);

/* ---- Health: what a device's traffic shows, judged when it is read ------ */

enum {
  /* Nothing asked of it yet (no reading polled) and nothing failed. */
  ORVEXLIB_HEALTH_NOT_ASKED = 0,
  /* Its replies (or periodic frames) come, as asked. */
  ORVEXLIB_HEALTH_ANSWERING = 1,
  /* Its last ORVEXLIB_SETTING_STALE_ROUNDS exchanges in a row got no reply
   * (it is off the bus, browned out, or answers too late), or its periodic
   * frames stopped; for a board, its transfers fail or do not complete. Its
   * readings go stale. Check its wiring and power. */
  ORVEXLIB_HEALTH_NOT_ANSWERING = 2,
  /* Its heartbeats are not reaching the bus: the platform refuses the
   * frames (lastPlatformStatus says how), or the library's bus thread has
   * not run for a heartbeat period (a starved process). The controller's
   * own watchdog stops its motors within 250 ms. */
  ORVEXLIB_HEALTH_HEARTBEATS_FAILING = 3,
  /* Frames come with its reply identifiers but are no replies: a status
   * that is not 0, too few bytes, another identifier (rejects counts them).
   * Its readings go stale rather than take them. */
  ORVEXLIB_HEALTH_REPLIES_REJECTED = 4
};

/* A device's health. 32 bytes on every platform. */
typedef struct OrvexLib_Health {
  int64_t changedMicros;       /* when the state last changed (platform clock) */
  int32_t state;               /* ORVEXLIB_HEALTH_* */
  int32_t lastPlatformStatus;  /* the last failing platform status seen (0: none) */
  uint32_t misses;             /* exchanges whose reply did not come in time */
  uint32_t rejects;            /* frames taken off the bus that were no reply */
  uint32_t lateReplies;        /* replies that came after their wait had ended */
  uint32_t sendFailures;       /* frames the platform did not send (heartbeats,
                                  requests and commands) */
} OrvexLib_Health;

/* Copies the device's health into *health; it follows the device within
 * one heartbeat period (100 ms) of a fault's first sign and back. Never
 * blocks. Errors: ORVEXLIB_ERROR_HANDLE, ORVEXLIB_ERROR_ARGUMENT. */
ORVEXLIB_API OrvexLib_Status OrvexLib_health(OrvexLib_Handle handle, OrvexLib_Health* health);

/* Whether the device answers: 1 while its health is
 * ORVEXLIB_HEALTH_ANSWERING or ORVEXLIB_HEALTH_NOT_ASKED, else 0. Errors:
 * ORVEXLIB_ERROR_HANDLE, ORVEXLIB_ERROR_ARGUMENT. */
ORVEXLIB_API OrvexLib_Status OrvexLib_answering(OrvexLib_Handle handle, int32_t* answering);

/* The text of a health state: static, never freed. */
ORVEXLIB_API const char* OrvexLib_healthText(int32_t state);

/* The platform's clock, in microseconds: the receive times' clock. */
ORVEXLIB_API int64_t OrvexLib_nowMicros(void);

/* ---- The bus: its planned load, and which readings matter most ------------ */

/* The bus as the bus thread plans it and as the platform reports it, as
 * fractions of the 1 Mbit/s bus (each frame counted at its longest: 29-bit
 * identifier, 8 data bytes, the most stuffing bits, the gap after it,
 * 160 microseconds). 48 bytes on every platform. */
typedef struct OrvexLib_BusLoad {
  double planned;    /* the heartbeats and polls it plans (with periodic, at
                        most the budget) */
  double wanted;     /* what they would take with every polled reading at its fastest */
  double periodic;   /* the open controllers' own periodic frames, on top */
  double reported;   /* the platform's own figure (HAL_CAN_GetCANStatus), read
                        once a second, as the platform gives it: valid when
                        reportedStatus is 0 and reportedMicros is not */
  int64_t reportedMicros;  /* when it was read (platform clock; 0: not yet) */
  int32_t reportedStatus;  /* the platform's status of that call */
  int32_t stretched;       /* 1 while the budget spaces the polls out */
} OrvexLib_BusLoad;

/* Copies the figures into *load. Errors: ORVEXLIB_ERROR_ARGUMENT. */
ORVEXLIB_API OrvexLib_Status OrvexLib_busLoad(OrvexLib_BusLoad* load);

/* How much a reading matters when the budget spaces polls out: the slow
 * ones are spaced first, the fast ones last; normal at the open. */
enum {
  ORVEXLIB_PRIORITY_FAST = 1,
  ORVEXLIB_PRIORITY_NORMAL = 2,
  ORVEXLIB_PRIORITY_SLOW = 3
};

/* Sets the priority of the device's reading (ORVEXLIB_READING_*, index its
 * channel or input), or of every reading of the device for reading 0 (index
 * ignored). Errors: ORVEXLIB_ERROR_HANDLE, ORVEXLIB_ERROR_READING,
 * ORVEXLIB_ERROR_ARGUMENT (no such priority). */
ORVEXLIB_API OrvexLib_Status OrvexLib_setPriority(OrvexLib_Handle handle, int32_t reading,
                                                  int32_t index, int32_t priority);

/* ---- Settings: process-wide, for every device ---------------------------- */

enum {
  /* A reading nobody has read for this long is no longer polled
   * (milliseconds, 1 to 600000; 1000 at load). */
  ORVEXLIB_SETTING_POLL_EXPIRY_MS = 1,
  /* A reading is stale once older than this many of its planned refreshes
   * (plus its reply's wait), and a device not answering once this many of
   * its exchanges in a row got no reply (1 to 1000; 3 at load). */
  ORVEXLIB_SETTING_STALE_ROUNDS = 2,
  /* How long past its pause an exchange waits for a late reply before its
   * reply identifier is used again (milliseconds, 0 to 1000; 20 at load). */
  ORVEXLIB_SETTING_LATE_REPLY_MS = 3,
  /* The bus thread's scheduling: 0 normal (at load), 1 to 99 a real-time
   * (first-in first-out) priority where the system permits it. Applied at
   * once to a running bus thread, and tried on a thread of its own when none
   * runs: ORVEXLIB_ERROR_PRIORITY (and the setting unchanged) if the system
   * refuses it. Each start of the bus thread applies it again. */
  ORVEXLIB_SETTING_BUS_PRIORITY = 4,
  /* Read only: the priority the bus thread runs at now (0 normal, also
   * while no thread runs). */
  ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT = 5,
  /* The share of the 1 Mbit/s bus the bus thread plans at most, in percent
   * (10 to 100; 80 at load): past it the polls are spaced out. */
  ORVEXLIB_SETTING_BUS_BUDGET_PERCENT = 6
};

ORVEXLIB_API OrvexLib_Status OrvexLib_setSetting(int32_t setting, int32_t value);
ORVEXLIB_API OrvexLib_Status OrvexLib_getSetting(int32_t setting, int32_t* value);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORVEX_ORVEXLIB_H */
