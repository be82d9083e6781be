package com.brevant.frc.orvexlib;

/**
 * The C functions of libOrvexLib (orvex/OrvexLib.h) as native methods, bound by libOrvexLibJNI:
 * each entry converts its arguments, makes one call and converts the result. A handle is the C
 * handle; a status is {@link #OK}, a negative error, or the platform's positive warning. The constants are the C header's; the
 * entries are compiled against both headers and check that they agree.
 */
final class OrvexLibJNI {
  static {
    NativeLibrary.load();
  }

  private OrvexLibJNI() {}

  // Statuses.
  static final int OK = 0;
  static final int ERROR_HANDLE = -1;
  static final int ERROR_DEVICE_NUMBER = -2;
  static final int ERROR_ALREADY_OPEN = -3;
  static final int ERROR_NUMBER_IN_USE = -4;
  static final int ERROR_READING = -5;
  static final int ERROR_CHANNEL = -6;
  static final int ERROR_FREQUENCY = -7;
  static final int ERROR_SPEED = -8;
  static final int ERROR_ARGUMENT = -9;
  static final int ERROR_TEXT_TRUNCATED = -10;
  static final int ERROR_TIMEOUT = -11;
  static final int ERROR_BOARD = -12;
  static final int ERROR_SETTING = -13;
  static final int ERROR_THREAD = -14;
  static final int ERROR_PRIORITY = -15;
  static final int ERROR_CLOSED = -16;
  static final int ERROR_FORKED = -17;
  static final int ERROR_PLATFORM_THREW = -18;

  // Health states.
  static final int HEALTH_NOT_ASKED = 0;
  static final int HEALTH_ANSWERING = 1;
  static final int HEALTH_NOT_ANSWERING = 2;
  static final int HEALTH_HEARTBEATS_FAILING = 3;
  static final int HEALTH_REPLIES_REJECTED = 4;

  // Priorities.
  static final int PRIORITY_FAST = 1;
  static final int PRIORITY_NORMAL = 2;
  static final int PRIORITY_SLOW = 3;

  // Readings.
  static final int READING_CURRENT_AMPS = 1;
  static final int READING_SPEED_RPM = 2;
  static final int READING_TEMPERATURE_CELSIUS = 3;
  static final int READING_ENCODER_TICKS = 4;
  static final int READING_ENCODER_DISTANCE = 5;
  static final int READING_INPUT_RAW = 6;
  static final int READING_INPUT_VOLTS = 7;

  // Texts.
  static final int TEXT_FIRMWARE = 1;
  static final int TEXT_HARDWARE = 2;
  static final int TEXT_SERIAL = 3;

  // States of a reading.
  static final int NEVER_RECEIVED = 0;
  static final int FRESH = 1;
  static final int STALE = 2;

  // Settings.
  static final int SETTING_POLL_EXPIRY_MS = 1;
  static final int SETTING_STALE_ROUNDS = 2;
  static final int SETTING_LATE_REPLY_MS = 3;
  static final int SETTING_BUS_PRIORITY = 4;
  static final int SETTING_BUS_PRIORITY_IN_EFFECT = 5;
  static final int SETTING_BUS_BUDGET_PERCENT = 6;

  /** The fields {@link #read} writes into its array, in this order. */
  static final int SAMPLE_VALUE_BITS = 0;
  static final int SAMPLE_RECEIVED_MICROS = 1;
  static final int SAMPLE_STATE = 2;
  static final int SAMPLE_UPDATES = 3;
  static final int SAMPLE_FIELDS = 4;

  // The fields of a health, in the order health() writes them.
  static final int HEALTH_CHANGED_MICROS = 0;
  static final int HEALTH_STATE = 1;
  static final int HEALTH_LAST_STATUS = 2;
  static final int HEALTH_MISSES = 3;
  static final int HEALTH_REJECTS = 4;
  static final int HEALTH_LATE_REPLIES = 5;
  static final int HEALTH_SEND_FAILURES = 6;
  static final int HEALTH_FIELDS = 7;

  // The fields of a bus load, in the order busLoad() writes them.
  static final int LOAD_PLANNED = 0;
  static final int LOAD_WANTED = 1;
  static final int LOAD_PERIODIC = 2;
  static final int LOAD_REPORTED = 3;
  static final int LOAD_REPORTED_MICROS = 4;
  static final int LOAD_REPORTED_STATUS = 5;
  static final int LOAD_STRETCHED = 6;
  static final int LOAD_FIELDS = 7;

  /** OrvexLib_statusText. */
  static native String statusText(int status);

  /** OrvexLib_openQuad: the handle (positive), or the error (negative). */
  static native int openQuad(int deviceNumber);

  /** OrvexLib_openSmall: the handle (positive), or the error (negative). */
  static native int openSmall(int deviceNumber);

  /** OrvexLib_openBoard: the handle (positive), or the error (negative). */
  static native int openBoard(int port, double referenceVolts);

  /** OrvexLib_close: the status. */
  static native int close(int handle);

  /** OrvexLib_setSpeed: the status. */
  static native int setSpeed(int handle, int channel, double speed);

  /** OrvexLib_disable: the status. */
  static native int disable(int handle, int channel);

  /** OrvexLib_configure: the status. */
  static native int configure(int handle, int channel, int frequencyHz);

  /** OrvexLib_resetEncoder: the status. */
  static native int resetEncoder(int handle, int channel);

  /** OrvexLib_setDistancePerTick: the status. */
  static native int setDistancePerTick(int handle, int channel, double distancePerTick);

  /** OrvexLib_readValue: the value, NaN on an error. */
  static native double readValue(int handle, int reading, int index);

  /** OrvexLib_readReceivedMicros: the receive time, or the error (negative). */
  static native long readReceivedMicros(int handle, int reading, int index);

  /** OrvexLib_readState: the state, or the error (negative). */
  static native int readState(int handle, int reading, int index);

  /**
   * OrvexLib_read: the status; when it is {@link #OK}, the sample's fields in {@code sample}
   * (the value's bits, the receive time, the state, the updates; {@link #SAMPLE_FIELDS} long).
   */
  static native int read(int handle, int reading, int index, long[] sample);

  /** OrvexLib_waitForUpdate, the sample left out: the status. */
  static native int waitForUpdate(int handle, int reading, int index, int timeoutMs);

  /** OrvexLib_readText: the text, null on an error. */
  static native String readText(int handle, int text);

  /** OrvexLib_readText's sample: the text's state, or the error (negative). */
  static native int readTextState(int handle, int text);

  /** OrvexLib_answering: 1 or 0, or the error (negative). */
  static native int answering(int handle);

  /** OrvexLib_health into {@code health} (HEALTH_FIELDS long fields): the status. */
  static native int health(int handle, long[] health);

  /** OrvexLib_health's state alone, or the error (negative). */
  static native int healthState(int handle);

  /** OrvexLib_healthText. */
  static native String healthText(int state);

  /** OrvexLib_busLoad into {@code load} (LOAD_FIELDS double fields): the status. */
  static native int busLoad(double[] load);

  /** OrvexLib_setPriority: the status. */
  static native int setPriority(int handle, int reading, int index, int priority);

  /** OrvexLib_nowMicros. */
  static native long nowMicros();

  /** OrvexLib_setSetting: the status. */
  static native int setSetting(int setting, int value);

  /** OrvexLib_getSetting: the value (never negative), or the error (negative). */
  static native int getSetting(int setting);
}
