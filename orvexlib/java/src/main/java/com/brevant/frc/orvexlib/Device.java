package com.brevant.frc.orvexlib;

import java.util.concurrent.atomic.AtomicBoolean;

/**
 * What the device classes share: the open device's handle, its readings with their state and
 * age, waits, and closing. The fast ways (a value, a state, a command) make one native call and
 * allocate nothing; an error status becomes an exception ({@link Errors}) only once it came.
 */
abstract class Device implements AutoCloseable {
  private static final double MICROS_PER_SECOND = 1e6;
  // The library's own errors are -1 to -99 (orvex/OrvexLib.h); below them, the platform's.
  private static final int LOWEST_LIBRARY_ERROR = -99;

  /** The C handle of the open device; invalid for good once closed. */
  final int handle;
  private final String name;
  private final String indexName;
  private final AtomicBoolean closed = new AtomicBoolean();

  /**
   * Takes the result of an open: a handle, or the error it throws as an exception.
   *
   * @param opened what the open returned: the handle (positive) or the error (negative)
   * @param name the device as messages name it, for example "OrvexQuad 3"
   * @param indexName what a reading's index is: "channel" or "input"
   */
  Device(int opened, String name, String indexName) {
    if (opened <= 0) {
      throw Errors.of(opened, name);
    }
    this.handle = opened;
    this.name = name;
    this.indexName = indexName;
  }

  static double secondsBetween(long fromMicros, long toMicros) {
    return Math.max(0L, toMicros - fromMicros) / MICROS_PER_SECOND;
  }

  /**
   * Whether the device answers: its health is {@link HealthState#ANSWERING}, or nothing was asked
   * of it yet.
   *
   * @return true while it answers
   * @throws IllegalStateException if the device is closed
   */
  public boolean isAnswering() {
    int answering = OrvexLibJNI.answering(handle);
    if (answering < 0) {
      throw error(answering, "isAnswering");
    }
    return answering != 0;
  }

  /**
   * The device's health now, judged as it is read; allocates nothing.
   *
   * @return its state
   * @throws IllegalStateException if the device is closed
   */
  public HealthState getHealthState() {
    int state = OrvexLibJNI.healthState(handle);
    if (state < 0) {
      throw error(state, "health");
    }
    return HealthState.of(state);
  }

  /**
   * The device's health now with the counts of what went wrong (one allocation).
   *
   * @return its health
   * @throws IllegalStateException if the device is closed
   */
  public Health getHealth() {
    long[] fields = new long[OrvexLibJNI.HEALTH_FIELDS];
    int status = OrvexLibJNI.health(handle, fields);
    if (status != OrvexLibJNI.OK) {
      throw error(status, "health");
    }
    return new Health(fields);
  }

  /**
   * Closes the device: it gets no more heartbeats, so its watchdog stops its motors, and its
   * readings are no longer polled. Every later call but {@code close} throws an
   * {@link IllegalStateException}; a wait of the device ends with one. The device may be opened
   * again by a new object. Closing again does nothing.
   */
  @Override
  public void close() {
    if (closed.compareAndSet(false, true)) {
      OrvexLibJNI.close(handle);
    }
  }

  /**
   * The device as messages name it.
   *
   * @return for example "OrvexQuad 3" or "VenliBoard on I2C port 1"
   */
  @Override
  public String toString() {
    return name;
  }

  final double value(int reading, int index) {
    double value = OrvexLibJNI.readValue(handle, reading, index);
    if (Double.isNaN(value)) {
      throw readError(reading, index);
    }
    return value;
  }

  final ReadingState state(int reading, int index) {
    int state = OrvexLibJNI.readState(handle, reading, index);
    if (state < 0) {
      throw indexError(state, index);
    }
    return ReadingState.of(state);
  }

  final long receivedMicros(int reading, int index) {
    long received = OrvexLibJNI.readReceivedMicros(handle, reading, index);
    if (received < 0) {
      throw indexError((int) received, index);
    }
    return received;
  }

  final double ageSeconds(int reading, int index) {
    if (state(reading, index) == ReadingState.NEVER_RECEIVED) {
      return Double.POSITIVE_INFINITY;
    }
    long received = receivedMicros(reading, index);
    return secondsBetween(received, OrvexLibJNI.nowMicros());
  }

  final Reading reading(int reading, int index) {
    long[] sample = new long[OrvexLibJNI.SAMPLE_FIELDS];
    int status = OrvexLibJNI.read(handle, reading, index, sample);
    if (status != OrvexLibJNI.OK) {
      throw indexError(status, index);
    }
    return new Reading(Double.longBitsToDouble(sample[OrvexLibJNI.SAMPLE_VALUE_BITS]),
        ReadingState.of((int) sample[OrvexLibJNI.SAMPLE_STATE]),
        sample[OrvexLibJNI.SAMPLE_RECEIVED_MICROS], OrvexLibJNI.nowMicros(),
        (int) sample[OrvexLibJNI.SAMPLE_UPDATES]);
  }

  final boolean waitForUpdate(int reading, int index, double timeoutSeconds) {
    if (!(timeoutSeconds >= 0)) {
      throw new IllegalArgumentException(name + ": time limit " + timeoutSeconds
          + " s: not 0 or more");
    }
    int timeoutMs = (int) Math.min(Integer.MAX_VALUE, Math.ceil(timeoutSeconds * 1000));
    int status = OrvexLibJNI.waitForUpdate(handle, reading, index, timeoutMs);
    if (status == OrvexLibJNI.OK || status == OrvexLibJNI.ERROR_TIMEOUT) {
      return status == OrvexLibJNI.OK;
    }
    throw status == OrvexLibJNI.ERROR_CLOSED ? new IllegalStateException(name
        + " was closed during the wait") : indexError(status, index);
  }

  final String text(int text) {
    String value = OrvexLibJNI.readText(handle, text);
    if (value == null) {
      throw error(OrvexLibJNI.readTextState(handle, text), "text");
    }
    return value;
  }

  /** Throws the exception of a command's error status; does nothing for {@code OK}. */
  final void check(int status, int index) {
    if (status != OrvexLibJNI.OK) {
      throw indexError(status, index);
    }
  }

  /**
   * A command's status: its argument's and the device's errors thrown, a send the platform did
   * not make returned (the robot loop goes on; the device's health counts it).
   */
  final int sent(int status, int index) {
    if (status == OrvexLibJNI.OK || status == OrvexLibJNI.ERROR_PLATFORM_THREW
        || status > 0 || status < LOWEST_LIBRARY_ERROR) {
      return status;
    }
    throw indexError(status, index);
  }

  /** Sets a reading's priority (reading 0: every reading of the device). */
  final void priority(int reading, int index, Priority priority) {
    check(OrvexLibJNI.setPriority(handle, reading, index, priority.code), index);
  }

  private RuntimeException readError(int reading, int index) {
    return indexError(OrvexLibJNI.readState(handle, reading, index), index);
  }

  private RuntimeException indexError(int status, int index) {
    return error(status, indexName + " " + index);
  }

  private RuntimeException error(int status, String what) {
    if (status == OrvexLibJNI.ERROR_HANDLE && closed.get()) {
      return new IllegalStateException(name + " is closed");
    }
    return Errors.of(status, name + ", " + what);
  }
}
