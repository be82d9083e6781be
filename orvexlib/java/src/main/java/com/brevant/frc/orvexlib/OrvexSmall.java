package com.brevant.frc.orvexlib;

/**
 * The single-channel Orvex motor controller (OrvexSmall) at a CAN device number on bus 0. One
 * object per controller; any number of controllers, each at its own number.
 *
 * <pre>{@code
 * OrvexSmall arm = new OrvexSmall(3);
 * arm.setSpeed(0.4);
 * double amps = arm.getCurrentAmps();  // the latest value, at once
 * double age = arm.getAgeSeconds(OrvexSmall.Signal.CURRENT_AMPS);
 * }</pre>
 *
 * <p>Opening starts the controller's heartbeats (every 0.1 s, saying whether the robot is
 * enabled): the controller drives its motor while they say so, and its watchdog stops it once
 * they stop, after a close or when the robot is disabled. Commands send one frame at once.
 * Readings never block and never send: a reading is polled by the library's bus thread from its
 * first read on (the controller answers each request after 100 ms, so its current and encoder
 * refresh within about 110 ms), and the getters return the latest value received. No value
 * getter, state getter or command allocates. Every method may be called from any thread.
 */
public final class OrvexSmall extends Controller {
  /** The controller's readings, for their state, age, receive time, reading object and wait. */
  public enum Signal {
    /** {@link #getCurrentAmps}: the motor current. */
    CURRENT_AMPS(OrvexLibJNI.READING_CURRENT_AMPS),
    /** {@link #getEncoderTicks}: the encoder count. */
    ENCODER_TICKS(OrvexLibJNI.READING_ENCODER_TICKS),
    /** {@link #getEncoderDistance}: the encoder distance. */
    ENCODER_DISTANCE(OrvexLibJNI.READING_ENCODER_DISTANCE);

    final int reading;

    Signal(int reading) {
      this.reading = reading;
    }
  }

  // The controller's one channel, as the C functions address it.
  private static final int CHANNEL = 0;

  /**
   * Opens the controller. It sends nothing but its heartbeats: set the motor frequency with
   * {@link #configure}.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63
   * @throws IllegalArgumentException if the number is outside 1 to 63
   * @throws IllegalStateException if a controller is open at the number already (of either
   *     model: both answer to the same CAN identifiers), or the bus thread could not start
   * @throws UnsatisfiedLinkError if the native library does not load on this platform; the
   *     message names the platform and the supported ones
   */
  public OrvexSmall(int deviceNumber) {
    super(OrvexLibJNI.openSmall(deviceNumber), "OrvexSmall", deviceNumber);
  }

  /**
   * Drives the motor; the controller applies it while the robot is enabled.
   *
   * @param speed the speed, -1 (full reverse) to 1 (full forward); beyond that -1 or 1
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the speed is NaN (nothing is sent)
   * @throws IllegalStateException if the controller is closed
   */
  public int setSpeed(double speed) {
    return sent(OrvexLibJNI.setSpeed(handle, CHANNEL, speed), CHANNEL);
  }

  /**
   * Disables the motor.
   *
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalStateException if the controller is closed
   */
  public int disable() {
    return sent(OrvexLibJNI.disable(handle, CHANNEL), CHANNEL);
  }

  /**
   * Sets the motor frequency.
   *
   * @param frequencyHz the frequency in hertz, 0 to 20000
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalArgumentException if the frequency is outside 0 to 20000
   * @throws IllegalStateException if the controller is closed
   */
  public int configure(int frequencyHz) {
    return sent(OrvexLibJNI.configure(handle, CHANNEL, frequencyHz), CHANNEL);
  }

  /**
   * Sets the encoder count to 0.
   *
   * @return 0 when the platform took the frame to send; else the platform's status of the send it
   *     did not make ({@link OrvexLib#statusText} names it), which the device's health counts
   * @throws IllegalStateException if the controller is closed
   */
  public int resetEncoder() {
    return sent(OrvexLibJNI.resetEncoder(handle, CHANNEL), CHANNEL);
  }

  /**
   * Sets the factor by which {@link #getEncoderDistance} multiplies the ticks (1 when opened);
   * the distance has its unit. Sends nothing.
   *
   * @param distancePerTick the distance a tick stands for, in the unit the team chooses (for
   *     example meters, or 1.0 / 2048 for motor revolutions); a finite number
   * @throws IllegalArgumentException if the factor is not a finite number
   * @throws IllegalStateException if the controller is closed
   */
  public void setDistancePerTick(double distancePerTick) {
    check(OrvexLibJNI.setDistancePerTick(handle, CHANNEL, distancePerTick), CHANNEL);
  }

  /**
   * The motor current, the latest value received. Never blocks.
   *
   * @return the current in whole amps (the controller sends no fraction); 0 before the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public double getCurrentAmps() {
    return value(OrvexLibJNI.READING_CURRENT_AMPS, CHANNEL);
  }

  /**
   * The encoder count, the latest value received. Never blocks.
   *
   * @return the count in encoder ticks since the last reset; 0 before the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public int getEncoderTicks() {
    return (int) value(OrvexLibJNI.READING_ENCODER_TICKS, CHANNEL);
  }

  /**
   * The encoder distance: the count times the factor of {@link #setDistancePerTick}. Never
   * blocks.
   *
   * @return the distance in the factor's unit (ticks while the factor is 1); 0 before the first
   *     reply
   * @throws IllegalStateException if the controller is closed
   */
  public double getEncoderDistance() {
    return value(OrvexLibJNI.READING_ENCODER_DISTANCE, CHANNEL);
  }

  /**
   * Whether a reading's latest value is fresh, stale or never received. Never blocks; keeps the
   * reading polled as a read does.
   *
   * @param signal the reading
   * @return the reading's state
   * @throws IllegalStateException if the controller is closed
   */
  public ReadingState getState(Signal signal) {
    return state(signal.reading, CHANNEL);
  }

  /**
   * How old a reading's latest value is. Never blocks.
   *
   * @param signal the reading
   * @return the seconds since its reply arrived, on the platform's clock (in whole milliseconds
   *     on the roboRIO); {@link Double#POSITIVE_INFINITY} if no reply came yet
   * @throws IllegalStateException if the controller is closed
   */
  public double getAgeSeconds(Signal signal) {
    return ageSeconds(signal.reading, CHANNEL);
  }

  /**
   * When a reading's latest value arrived. Never blocks.
   *
   * @param signal the reading
   * @return the receive time in microseconds on the platform's clock
   *     ({@link OrvexLib#nowMicros}); 0 if no reply came yet
   * @throws IllegalStateException if the controller is closed
   */
  public long getReceivedMicros(Signal signal) {
    return receivedMicros(signal.reading, CHANNEL);
  }

  /**
   * A reading's value, state and receive time, taken together. Never blocks; allocates the
   * object it returns.
   *
   * @param signal the reading
   * @return the reading as it is now
   * @throws IllegalStateException if the controller is closed
   */
  public Reading read(Signal signal) {
    return reading(signal.reading, CHANNEL);
  }

  /**
   * Waits until a reading takes its next reply after this call, at most the time limit; the
   * reading is polled meanwhile. The getters then read the new value. Thread interrupts do not
   * end the wait.
   *
   * @param signal the reading
   * @param timeoutSeconds the time limit in seconds, 0 or more
   * @return true if a reply came, false at the time limit
   * @throws IllegalArgumentException if the time limit is negative or NaN
   * @throws IllegalStateException if the controller is closed, before or during the wait
   */
  public boolean waitForUpdate(Signal signal, double timeoutSeconds) {
    return waitForUpdate(signal.reading, CHANNEL, timeoutSeconds);
  }

  /**
   * Sets how much a reading matters when the bus budget spaces the polls out ({@link
   * OrvexLib#setBusBudgetPercent}); every reading is {@link Priority#NORMAL} at the open.
   *
   * @param signal the reading
   * @param priority its priority
   * @throws IllegalStateException if the controller is closed
   */
  public void setPriority(Signal signal, Priority priority) {
    priority(signal.reading, CHANNEL, priority);
  }
}
