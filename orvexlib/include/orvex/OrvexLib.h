/* OrvexLib: the device API of the Orvex motor controllers (the four-channel
 * OrvexQuad and the single-channel OrvexSmall, on CAN bus 0) and of the Venli
 * analog sensor board (I2C), as C functions of libOrvexLib.so (OrvexLib.dll).
 * The C++ classes of orvex/OrvexQuad.hpp, orvex/OrvexSmall.hpp and
 * orvex/VenliBoard.hpp are written over these functions in their headers,
 * so one binary serves every compiler; a Java binding calls them the same way.
 *
 * One object per device, any number of devices: a device is opened by its
 * device number (controllers, 1 to 63) or its I2C port (the board) and
 * addressed through the handle the open returns. Handles are small positive
 * integers that every call checks; a closed device's handle stays invalid
 * (a device opened again gets a new one).
 *
 * One bus thread serves every open device of the process: started by the
 * first open, ended by the last close (and at exit). It
 *  - sends every open controller its heartbeat every 100 ms, on absolute
 *    deadlines ("system active" only while the platform reports the robot's
 *    outputs enabled on two looks in a row, else "not active"); a closed
 *    controller gets no more heartbeats, so its watchdog stops its motors;
 *  - polls the readings that callers read: a reading is polled from its
 *    first read (or wait) on, and no longer once nobody has read it for
 *    ORVEXLIB_SETTING_POLL_EXPIRY_MS. Each exchange sends the controller's
 *    request, waits the model's pause (10 ms four-channel, 100 ms
 *    single-channel) and then takes the reply; a reply counts only if it
 *    arrived after its request was sent, and an exchange whose reply is late
 *    stays outstanding for ORVEXLIB_SETTING_LATE_REPLY_MS more before its
 *    reply identifier is used again, so a late reply is never taken for a
 *    later request. Exchanges with different reply identifiers overlap: a
 *    four-channel controller's four currents, four speeds and temperature
 *    all refresh within about 45 ms, a single-channel controller's current
 *    and encoder within about 110 ms. A round of a device asks each of its
 *    polled readings once; the texts, which do not change, once a second;
 *  - converts the board's inputs being read, one after the other (the
 *    configuration write, a 1 ms pause, the register selection and the
 *    2-byte read), each input at least every 10 ms;
 *  - writes one line on standard error when a device stops answering (its
 *    polled readings got no reply for ORVEXLIB_SETTING_STALE_ROUNDS rounds)
 *    and one when it answers again; OrvexLib_answering() reads the same.
 *
 * Readings never block and never send: OrvexLib_read() copies the latest
 * value, the time it was received and its state. Commands are sent at once
 * from the calling thread and take no lock the bus thread holds. Every
 * function may be called from any thread. Nothing is printed on a call:
 * every function returns a status (ORVEXLIB_OK or an error whose text
 * OrvexLib_statusText() gives).
 *
 * Times are microseconds on the platform's clock, the one the CAN receive
 * stamps frames with (2026 roboRIO: the CAN time base, in whole
 * milliseconds; 2027 linuxsystemcore: the platform's monotonic time);
 * OrvexLib_nowMicros() reads it.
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

/* Every function's result: ORVEXLIB_OK (0) or a negative error. */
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
  /* An I2C port other than 0 or 1, or a reference voltage that is not a
   * positive number. */
  ORVEXLIB_ERROR_BOARD = -12,
  /* No such setting, or a value outside its range. */
  ORVEXLIB_ERROR_SETTING = -13,
  /* The bus thread could not be started; nothing was opened. */
  ORVEXLIB_ERROR_THREAD = -14,
  /* The system refused the bus thread's real-time priority (not permitted,
   * or not offered on this platform); the setting is kept for the next
   * start and the thread runs with normal scheduling. */
  ORVEXLIB_ERROR_PRIORITY = -15,
  /* The device was closed while the call waited. */
  ORVEXLIB_ERROR_CLOSED = -16
};

/* The text of a status: static, never freed. An unknown status gives
 * "unknown status". */
ORVEXLIB_API const char* OrvexLib_statusText(OrvexLib_Status status);

/* ---- Opening and closing ------------------------------------------------ */

/* Opens the four-channel controller with CAN device number 1 to 63 on bus 0
 * and stores its handle in *handle (left alone on an error). Sends nothing
 * but its heartbeats: configure the motor frequency with
 * OrvexLib_configure(). Errors: ORVEXLIB_ERROR_DEVICE_NUMBER,
 * ORVEXLIB_ERROR_ALREADY_OPEN, ORVEXLIB_ERROR_NUMBER_IN_USE,
 * ORVEXLIB_ERROR_ARGUMENT (null handle), ORVEXLIB_ERROR_THREAD. */
ORVEXLIB_API OrvexLib_Status OrvexLib_openQuad(int32_t deviceNumber, OrvexLib_Handle* handle);

/* The same for the single-channel controller. */
ORVEXLIB_API OrvexLib_Status OrvexLib_openSmall(int32_t deviceNumber, OrvexLib_Handle* handle);

/* Opens the sensor board on I2C port 0 or 1 (the robot controller's board
 * port is 1); its voltages are raw x referenceVolts / 2048. Errors:
 * ORVEXLIB_ERROR_BOARD, ORVEXLIB_ERROR_ALREADY_OPEN, ORVEXLIB_ERROR_ARGUMENT,
 * ORVEXLIB_ERROR_THREAD. */
ORVEXLIB_API OrvexLib_Status OrvexLib_openBoard(int32_t port, double referenceVolts,
                                                OrvexLib_Handle* handle);

/* Closes the device: no more heartbeats or polls; waits of it end with
 * ORVEXLIB_ERROR_CLOSED. The last close ends the bus thread. Errors:
 * ORVEXLIB_ERROR_HANDLE. */
ORVEXLIB_API OrvexLib_Status OrvexLib_close(OrvexLib_Handle handle);

/* ---- Commands: one frame each, sent at once from the calling thread ----- */

/* Drives the channel's motor at speed -1 to 1 (values beyond are taken as
 * -1 or 1). The controller applies it while its heartbeats say "system
 * active". Errors: ORVEXLIB_ERROR_HANDLE (or a board's handle),
 * ORVEXLIB_ERROR_CHANNEL, ORVEXLIB_ERROR_SPEED (not a number: nothing sent). */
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
 *   CURRENT_AMPS                     0-3           0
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

/* A reading's state. */
enum {
  /* No reply yet: the value is 0. */
  ORVEXLIB_NEVER_RECEIVED = 0,
  /* The latest poll was answered. */
  ORVEXLIB_FRESH = 1,
  /* No reply for ORVEXLIB_SETTING_STALE_ROUNDS rounds, or no longer polled
   * (nobody read it): the value is the last one received. */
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

/* Whether the device answers: 1 while its polls are answered (or nothing
 * was polled yet), 0 once its polled readings got no reply for
 * ORVEXLIB_SETTING_STALE_ROUNDS rounds, until it answers again. Errors:
 * ORVEXLIB_ERROR_HANDLE, ORVEXLIB_ERROR_ARGUMENT. */
ORVEXLIB_API OrvexLib_Status OrvexLib_answering(OrvexLib_Handle handle, int32_t* answering);

/* The platform's clock, in microseconds: the receive times' clock. */
ORVEXLIB_API int64_t OrvexLib_nowMicros(void);

/* ---- Settings: process-wide, for every device ---------------------------- */

enum {
  /* A reading nobody has read for this long is no longer polled
   * (milliseconds, 1 to 600000; 1000 at load). */
  ORVEXLIB_SETTING_POLL_EXPIRY_MS = 1,
  /* Rounds without a reply after which a reading is stale and its device
   * not answering (1 to 1000; 3 at load). */
  ORVEXLIB_SETTING_STALE_ROUNDS = 2,
  /* How long past its pause an exchange waits for a late reply before its
   * reply identifier is used again (milliseconds, 0 to 1000; 20 at load). */
  ORVEXLIB_SETTING_LATE_REPLY_MS = 3,
  /* The bus thread's scheduling: 0 normal (at load), 1 to 99 a real-time
   * (first-in first-out) priority where the system permits it. Applied at
   * once to a running bus thread (ORVEXLIB_ERROR_PRIORITY if refused) and at
   * each start. */
  ORVEXLIB_SETTING_BUS_PRIORITY = 4,
  /* Read only: the priority the bus thread runs at now (0 normal, also
   * while no thread runs). */
  ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT = 5
};

ORVEXLIB_API OrvexLib_Status OrvexLib_setSetting(int32_t setting, int32_t value);
ORVEXLIB_API OrvexLib_Status OrvexLib_getSetting(int32_t setting, int32_t* value);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORVEX_ORVEXLIB_H */
