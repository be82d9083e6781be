package com.brevant.frc.orvexlib;

/**
 * The Venli analog sensor board on an I2C port of the robot controller, with analog inputs 0
 * to 3. One object per port.
 *
 * <pre>{@code
 * VenliBoard sensors = new VenliBoard(2.048);   // volts: code 2048 reads 2.048 V
 * double volts = sensors.getVolts(0);          // the latest conversion, at once
 * }</pre>
 *
 * <p>Readings never block: the library's bus thread converts the inputs being read one after
 * the other (each at least every 10 ms), and the getters return the latest conversion. No
 * value getter or state getter allocates. Every method may be called from any thread.
 */
public final class VenliBoard extends Device {
  /** The board's analog inputs: 0 to {@code INPUTS - 1}. */
  public static final int INPUTS = 4;
  /** The I2C port the board is on on the robot controller. */
  public static final int ROBOT_PORT = 1;

  /** The board's readings, for their state, age, receive time, reading object and wait. */
  public enum Signal {
    /** {@link #getRaw}: an input's raw conversion code. */
    RAW(OrvexLibJNI.READING_INPUT_RAW),
    /** {@link #getVolts}: an input's voltage. */
    VOLTS(OrvexLibJNI.READING_INPUT_VOLTS);

    final int reading;

    Signal(int reading) {
      this.reading = reading;
    }
  }

  private final int port;

  /**
   * Opens the board on the robot controller's board port, {@link #ROBOT_PORT}.
   *
   * @param referenceVolts the volts of code 2048: an input reads raw x referenceVolts / 2048
   *     volts (2.048 gives the converter's volts at the board's gain); a positive number
   * @throws IllegalArgumentException if the reference is not a positive number
   * @throws IllegalStateException if the board is open already, or the bus thread could not
   *     start
   * @throws UnsatisfiedLinkError if the native library does not load on this platform; the
   *     message names the platform and the supported ones
   */
  public VenliBoard(double referenceVolts) {
    this(referenceVolts, ROBOT_PORT);
  }

  /**
   * Opens the board on an I2C port.
   *
   * @param referenceVolts the volts of code 2048: an input reads raw x referenceVolts / 2048
   *     volts; a positive number
   * @param port the I2C port, 0 or 1
   * @throws IllegalArgumentException if the port is not 0 or 1, or the reference is not a
   *     positive number
   * @throws IllegalStateException if the board is open already on the port, or the bus thread
   *     could not start
   * @throws UnsatisfiedLinkError if the native library does not load on this platform; the
   *     message names the platform and the supported ones
   */
  public VenliBoard(double referenceVolts, int port) {
    super(OrvexLibJNI.openBoard(port, referenceVolts), "VenliBoard on I2C port " + port, "input");
    this.port = port;
  }

  /**
   * The board's I2C port.
   *
   * @return the port it was opened on, 0 or 1
   */
  public int getPort() {
    return port;
  }

  /**
   * An input's raw conversion code, the latest conversion. Never blocks.
   *
   * @param input the input, 0 to 3
   * @return the code, 0 to 4095; 0 before the first conversion
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public int getRaw(int input) {
    return (int) value(OrvexLibJNI.READING_INPUT_RAW, input);
  }

  /**
   * An input's voltage, the latest conversion. Never blocks.
   *
   * @param input the input, 0 to 3
   * @return the voltage in volts, raw x referenceVolts / 2048; 0 before the first conversion
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public double getVolts(int input) {
    return value(OrvexLibJNI.READING_INPUT_VOLTS, input);
  }

  /**
   * Whether a reading's latest value is fresh, stale or never received. Never blocks; keeps the
   * input converted as a read does.
   *
   * @param signal the reading
   * @param input the input, 0 to 3
   * @return the reading's state
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public ReadingState getState(Signal signal, int input) {
    return state(signal.reading, input);
  }

  /**
   * How old a reading's latest value is. Never blocks.
   *
   * @param signal the reading
   * @param input the input, 0 to 3
   * @return the seconds since its conversion was read, on the platform's clock;
   *     {@link Double#POSITIVE_INFINITY} if none was read yet
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public double getAgeSeconds(Signal signal, int input) {
    return ageSeconds(signal.reading, input);
  }

  /**
   * When a reading's latest value was read from the board. Never blocks.
   *
   * @param signal the reading
   * @param input the input, 0 to 3
   * @return the time in microseconds on the platform's clock ({@link OrvexLib#nowMicros}); 0
   *     if none was read yet
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public long getReceivedMicros(Signal signal, int input) {
    return receivedMicros(signal.reading, input);
  }

  /**
   * A reading's value, state and receive time, taken together. Never blocks; allocates the
   * object it returns.
   *
   * @param signal the reading
   * @param input the input, 0 to 3
   * @return the reading as it is now
   * @throws IllegalArgumentException if the input is outside 0 to 3
   * @throws IllegalStateException if the board is closed
   */
  public Reading read(Signal signal, int input) {
    return reading(signal.reading, input);
  }

  /**
   * Waits until an input's next conversion after this call, at most the time limit. The getters
   * then read the new value. Thread interrupts do not end the wait.
   *
   * @param signal the reading
   * @param input the input, 0 to 3
   * @param timeoutSeconds the time limit in seconds, 0 or more
   * @return true if a conversion came, false at the time limit
   * @throws IllegalArgumentException if the input is outside 0 to 3, or the time limit is
   *     negative or NaN
   * @throws IllegalStateException if the board is closed, before or during the wait
   */
  public boolean waitForUpdate(Signal signal, int input, double timeoutSeconds) {
    return waitForUpdate(signal.reading, input, timeoutSeconds);
  }
}
