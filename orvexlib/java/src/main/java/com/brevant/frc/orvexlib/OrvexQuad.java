package com.brevant.frc.orvexlib;

/**
 * The four-channel Orvex motor controller (OrvexQuad) at a CAN device number on bus 0, with motor
 * channels 0 to 3. One object per controller; any number of controllers, each at its own number.
 *
 * <pre>{@code
 * OrvexQuad drive = new OrvexQuad(1);
 * drive.setSpeed(0, 0.5);
 * double amps = drive.getCurrentAmps(0);  // the latest value, at once
 * if (drive.getState(OrvexQuad.Signal.CURRENT_AMPS, 0) == ReadingState.STALE) { ... }
 * }</pre>
 *
 * <p>Opening starts the controller's heartbeats (every 0.1 s, saying whether the robot is
 * enabled): the controller drives its motors while they say so, and its watchdog stops them
 * once they stop, after a close or when the robot is disabled. Commands send one frame at once.
 * Readings never block and never send: a reading is polled by the library's bus thread from its
 * first read on (a four-channel controller's currents, speeds and temperature refresh within
 * about 45 ms, its encoders with every periodic frame, about every 20 ms), and the getters
 * return the latest value received. No value getter, state getter or command allocates. Every
 * method may be called from any thread.
 */
public final class OrvexQuad extends Controller {
  /** The controller's motor channels: 0 to {@code CHANNELS - 1}. */
  public static final int CHANNELS = 4;

  /** The controller's readings, for their state, age, receive time, reading object and wait. */
  public enum Signal {
    /** {@link #getCurrentAmps}: a channel's motor current. */
    CURRENT_AMPS(OrvexLibJNI.READING_CURRENT_AMPS),
    /** {@link #getSpeedRpm}: a channel's motor speed. */
    SPEED_RPM(OrvexLibJNI.READING_SPEED_RPM),
    /** {@link #getTemperatureCelsius}: the controller's temperature; channel 0. */
    TEMPERATURE_CELSIUS(OrvexLibJNI.READING_TEMPERATURE_CELSIUS),
    /** {@link #getEncoderTicks}: a channel's encoder count. */
    ENCODER_TICKS(OrvexLibJNI.READING_ENCODER_TICKS),
    /** {@link #getEncoderDistance}: a channel's encoder distance. */
    ENCODER_DISTANCE(OrvexLibJNI.READING_ENCODER_DISTANCE);

    final int reading;

    Signal(int reading) {
      this.reading = reading;
    }
  }

  /**
   * Opens the controller. It sends nothing but its heartbeats: set each channel's motor
   * frequency with {@link #configure}.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63
   * @throws IllegalArgumentException if the number is outside 1 to 63
   * @throws IllegalStateException if a controller is open at the number already (of either
   *     model: both answer to the same CAN identifiers), or the bus thread could not start
   * @throws UnsatisfiedLinkError if the native library does not load on this platform; the
   *     message names the platform and the supported ones
   */
  public OrvexQuad(int deviceNumber) {
    super(OrvexLibJNI.openQuad(deviceNumber), "OrvexQuad", deviceNumber);
  }

  /**
   * Drives a channel's motor; the controller applies it while the robot is enabled.
   *
   * @param channel the channel, 0 to 3
   * @param speed the speed, -1 (full reverse) to 1 (full forward); beyond that -1 or 1
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the channel is outside 0 to 3 or the speed is NaN
   *     (nothing is sent)
   * @throws IllegalStateException if the controller is closed
   */
  public int setSpeed(int channel, double speed) {
    return sent(OrvexLibJNI.setSpeed(handle, channel, speed), channel);
  }

  /**
   * Disables a channel's motor.
   *
   * @param channel the channel, 0 to 3
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public int disable(int channel) {
    return sent(OrvexLibJNI.disable(handle, channel), channel);
  }

  /**
   * Sets a channel's motor frequency.
   *
   * @param channel the channel, 0 to 3
   * @param frequencyHz the frequency in hertz, 0 to 20000
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the channel or the frequency is out of its range
   * @throws IllegalStateException if the controller is closed
   */
  public int configure(int channel, int frequencyHz) {
    return sent(OrvexLibJNI.configure(handle, channel, frequencyHz), channel);
  }

  /**
   * Sets a channel's encoder count to 0.
   *
   * @param channel the channel, 0 to 3
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public int resetEncoder(int channel) {
    return sent(OrvexLibJNI.resetEncoder(handle, channel), channel);
  }

  /**
   * Sets the factor by which {@link #getEncoderDistance} multiplies a channel's ticks (1 when
   * opened); the distance has its unit. Sends nothing.
   *
   * @param channel the channel, 0 to 3
   * @param distancePerTick the distance a tick stands for, in the unit the team chooses (for
   *     example meters, or 1.0 / 2048 for motor revolutions); a finite number
   * @throws IllegalArgumentException if the channel is outside 0 to 3 or the factor is not a
   *     finite number
   * @throws IllegalStateException if the controller is closed
   */
  public void setDistancePerTick(int channel, double distancePerTick) {
    check(OrvexLibJNI.setDistancePerTick(handle, channel, distancePerTick), channel);
  }

  /**
   * A channel's motor current, the latest value received. Never blocks.
   *
   * @param channel the channel, 0 to 3
   * @return the current in amps; 0 before the first reply
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public double getCurrentAmps(int channel) {
    return value(OrvexLibJNI.READING_CURRENT_AMPS, channel);
  }

  /**
   * A channel's motor speed as the controller reports it, without sign, the latest value
   * received. Never blocks.
   *
   * @param channel the channel, 0 to 3
   * @return the speed in revolutions per minute, 0 to 65535; 0 before the first reply
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public double getSpeedRpm(int channel) {
    return value(OrvexLibJNI.READING_SPEED_RPM, channel);
  }

  /**
   * The controller's temperature, the latest value received. Never blocks.
   *
   * @return the temperature in degrees Celsius; 0 before the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public double getTemperatureCelsius() {
    return value(OrvexLibJNI.READING_TEMPERATURE_CELSIUS, 0);
  }

  /**
   * A channel's encoder count, from the controller's latest periodic encoder frame. Never
   * blocks.
   *
   * @param channel the channel, 0 to 3
   * @return the count in encoder ticks since the last reset; 0 before the first frame
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public int getEncoderTicks(int channel) {
    return (int) value(OrvexLibJNI.READING_ENCODER_TICKS, channel);
  }

  /**
   * A channel's encoder distance: its count times the factor of {@link #setDistancePerTick}.
   * Never blocks.
   *
   * @param channel the channel, 0 to 3
   * @return the distance in the factor's unit (ticks while the factor is 1); 0 before the first
   *     frame
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   * @throws IllegalStateException if the controller is closed
   */
  public double getEncoderDistance(int channel) {
    return value(OrvexLibJNI.READING_ENCODER_DISTANCE, channel);
  }

  /**
   * Whether a reading's latest value is fresh, stale or never received. Never blocks; keeps the
   * reading polled as a read does.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @return the reading's state
   * @throws IllegalArgumentException if the channel is outside the reading's
   * @throws IllegalStateException if the controller is closed
   */
  public ReadingState getState(Signal signal, int channel) {
    return state(signal.reading, channel);
  }

  /**
   * How old a reading's latest value is. Never blocks.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @return the seconds since its reply arrived, on the platform's clock (in whole milliseconds
   *     on the roboRIO); {@link Double#POSITIVE_INFINITY} if no reply came yet
   * @throws IllegalArgumentException if the channel is outside the reading's
   * @throws IllegalStateException if the controller is closed
   */
  public double getAgeSeconds(Signal signal, int channel) {
    return ageSeconds(signal.reading, channel);
  }

  /**
   * When a reading's latest value arrived. Never blocks.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @return the receive time in microseconds on the platform's clock
   *     ({@link OrvexLib#nowMicros}); 0 if no reply came yet
   * @throws IllegalArgumentException if the channel is outside the reading's
   * @throws IllegalStateException if the controller is closed
   */
  public long getReceivedMicros(Signal signal, int channel) {
    return receivedMicros(signal.reading, channel);
  }

  /**
   * A reading's value, state and receive time, taken together. Never blocks; allocates the
   * object it returns.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @return the reading as it is now
   * @throws IllegalArgumentException if the channel is outside the reading's
   * @throws IllegalStateException if the controller is closed
   */
  public Reading read(Signal signal, int channel) {
    return reading(signal.reading, channel);
  }

  /**
   * Waits until a reading takes its next reply after this call, at most the time limit; the
   * reading is polled meanwhile. The getters then read the new value. Thread interrupts do not
   * end the wait.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @param timeoutSeconds the time limit in seconds, 0 or more
   * @return true if a reply came, false at the time limit
   * @throws IllegalArgumentException if the channel is outside the reading's, or the time
   *     limit is negative or NaN
   * @throws IllegalStateException if the controller is closed, before or during the wait
   */
  public boolean waitForUpdate(Signal signal, int channel, double timeoutSeconds) {
    return waitForUpdate(signal.reading, channel, timeoutSeconds);
  }

  /**
   * Sets how much a reading matters when the bus budget spaces the polls out ({@link
   * OrvexLib#setBusBudgetPercent}); every reading is {@link Priority#NORMAL} at the open.
   *
   * @param signal the reading
   * @param channel the channel, 0 to 3 (0 for the temperature)
   * @param priority its priority
   * @throws IllegalArgumentException if the channel is out of its range
   * @throws IllegalStateException if the controller is closed
   */
  public void setPriority(Signal signal, int channel, Priority priority) {
    priority(signal.reading, channel, priority);
  }
}
