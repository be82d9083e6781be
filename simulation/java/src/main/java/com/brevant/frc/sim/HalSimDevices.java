package com.brevant.frc.sim;

import java.util.Objects;

/**
 * The simulated controllers and sensor board of the device library (simulation/devices/OrvexSim.h), one
 * static call per function there. Robot programs and tests normally use {@link OrvexQuadSim},
 * {@link OrvexSmallSim}, {@link VenliSim} and {@link RobotSim}, which are built on these.
 *
 * <p>A controller placed at a device number answers the driver's queries from its state, drives
 * a modelled motor per channel from the speed commands it receives, counts encoder ticks and
 * (four-channel model) sends its encoder frames every 20 ms. It drives its motors only while
 * active heartbeats keep coming: 250 ms after the last one every command drops to 0. Calls for a
 * device number where no controller is placed, or for a channel its model lacks, do nothing and
 * return 0 or false. All calls are thread-safe.
 */
public final class HalSimDevices {
  static {
    // The device library first: Windows looks for a DLL's imports on its search path, not
    // beside the DLL, and finds OrvexSim.dll once it is loaded.
    System.loadLibrary("OrvexSim");
    System.loadLibrary("OrvexSimJNI");
  }

  private HalSimDevices() {}

  /** Free speed of the modelled motors at full command, in revolutions per minute. */
  public static final double FREE_SPEED_RPM = 5000.0;
  /** Time constant of the motor model's first-order response, in seconds. */
  public static final double MOTOR_TIME_CONSTANT_SECONDS = 0.050;
  /** Current of a motor at full command and standstill, in amps. */
  public static final double STALL_CURRENT_AMPS = 100.0;
  /** Current of a motor turning at free speed, in amps. */
  public static final double FREE_CURRENT_AMPS = 2.0;
  /** Encoder ticks per motor revolution. */
  public static final int TICKS_PER_REVOLUTION = 2048;
  /** Period of the four-channel model's encoder frames, in milliseconds. */
  public static final int ENCODER_FRAME_PERIOD_MS = 20;
  /** Time after the last active heartbeat at which a controller stops its motors, in ms. */
  public static final int WATCHDOG_TIMEOUT_MS = 250;
  /** Channels of the four-channel model (0-3); the single-channel model has channel 0. */
  public static final int QUAD_CHANNELS = 4;
  /** The I2C port the sensor board is on. */
  public static final int BOARD_PORT = 1;
  /** Analog inputs of the sensor board, 0-3. */
  public static final int BOARD_INPUTS = 4;

  /**
   * Places a four-channel controller at {@code deviceNumber} (0-63), replacing any controller
   * there, in its initial state: firmware 1.0.0, hardware version 1, serial number
   * 0-0-deviceNumber, 25 degrees Celsius, frequency 0, motors at rest, counts 0.
   *
   * @param deviceNumber the CAN device number to place it at, 0 to 63
   * @return true once placed; false, placing nothing, for a number outside 0-63
   */
  public static native boolean addQuad(int deviceNumber);

  /**
   * Enables or disables the robot as the Driver Station does, through the platform's Driver
   * Station simulation.
   *
   * @param enabled true to enable the robot, false to disable it
   */
  public static native void setRobotEnabled(boolean enabled);

  /**
   * As {@link #addQuad}, for a single-channel controller.
   *
   * @param deviceNumber the CAN device number to place it at, 0 to 63
   * @return true once placed; false, placing nothing, for a number outside 0-63
   */
  public static native boolean addSmall(int deviceNumber);

  /**
   * Removes the controller at {@code deviceNumber}, if any.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   */
  public static native void remove(int deviceNumber);

  /**
   * Removes every simulated controller, and takes the sensor board off the bus with its inputs
   * back at 0 V.
   */
  public static native void removeAll();

  /**
   * Whether a controller is placed at {@code deviceNumber}.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @return true if a controller of either model is placed there
   */
  public static native boolean present(int deviceNumber);

  /**
   * Sets the firmware version the firmware query reports (initially 1.0.0).
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param major the major version, 0 to 255 (the low 8 bits are kept)
   * @param minor the minor version, 0 to 255 (the low 8 bits are kept)
   * @param patch the patch version, 0 to 255 (the low 8 bits are kept)
   */
  public static native void setFirmwareVersion(int deviceNumber, int major, int minor, int patch);

  /**
   * Sets the hardware version the hardware query reports beside the model's code (initially 1).
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param version the hardware version, 0 to 255 (the low 8 bits are kept)
   */
  public static native void setHardwareVersion(int deviceNumber, int version);

  /**
   * Sets the three 32-bit words of the serial number the serial query reports (initially 0, 0
   * and the device number).
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param first the first word, taken as an unsigned 32-bit pattern
   * @param second the second word, taken as an unsigned 32-bit pattern
   * @param third the third word, taken as an unsigned 32-bit pattern
   */
  public static native void setSerialNumber(int deviceNumber, int first, int second, int third);

  /**
   * Sets the controller temperature (initially 25 degrees Celsius). The four-channel model's
   * temperature query reports it rounded to hundredths and clipped to 0-255.99; the
   * single-channel model answers no temperature query.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param celsius the temperature in degrees Celsius
   */
  public static native void setTemperature(int deviceNumber, double celsius);

  /**
   * The controller temperature, as last set.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @return the temperature in degrees Celsius, unrounded and unclipped
   */
  public static native double temperature(int deviceNumber);

  /**
   * The motor frequency of the last configure command the controller received.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @return the frequency in hertz, 0 to 65535; 0 before any configure command
   */
  public static native int frequency(int deviceNumber);

  /**
   * Whether the controller drives its motors: an active heartbeat came within the last
   * {@value #WATCHDOG_TIMEOUT_MS} ms.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @return true while the watchdog lets the motors run
   */
  public static native boolean heartbeatActive(int deviceNumber);

  /**
   * The command the channel's motor is driven with now.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @return the command, -1 to 1 in steps of 0.01; 0 once the motor was disabled or the watchdog
   *     stopped it
   */
  public static native double command(int deviceNumber, int channel);

  /**
   * The channel's motor speed in the motor model, whatever speed override is set.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @return the speed in revolutions per minute, negative backwards
   */
  public static native double motorRpm(int deviceNumber, int channel);

  /**
   * The channel's motor current: the override where one is set, else the motor model's.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @return the current in amps, unrounded
   */
  public static native double motorCurrent(int deviceNumber, int channel);

  /**
   * The channel's encoder count, {@value #TICKS_PER_REVOLUTION} ticks per motor revolution.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @return the count in encoder ticks, up for positive speeds, wrapping around as a 32-bit
   *     counter does
   */
  public static native int encoderCount(int deviceNumber, int channel);

  /**
   * Sets the channel's encoder count; it counts on from there.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @param count the count in encoder ticks
   */
  public static native void setEncoderCount(int deviceNumber, int channel, int count);

  /**
   * Makes the current query report {@code amps}; the motor model goes on underneath.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @param amps the current in amps; the four-channel model reports it rounded to hundredths
   *     within 0-255.99, the single-channel model rounded to whole amps within 0-510
   */
  public static native void setCurrentOverride(int deviceNumber, int channel, double amps);

  /**
   * Lets the current query report the motor model's current again.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   */
  public static native void clearCurrentOverride(int deviceNumber, int channel);

  /**
   * Makes the speed query report {@code rpm}; the encoder keeps counting the model's turns. Only
   * the four-channel model answers the speed query.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   * @param rpm the speed in revolutions per minute, reported rounded to whole ones within 0-65535
   */
  public static native void setRpmOverride(int deviceNumber, int channel, double rpm);

  /**
   * Lets the speed query report the motor model's speed again.
   *
   * @param deviceNumber the controller's CAN device number, 0 to 63
   * @param channel the channel: 0 to 3 on the four-channel model, 0 on the single-channel one
   */
  public static native void clearRpmOverride(int deviceNumber, int channel);

  /**
   * Puts the sensor board on I2C port {@value #BOARD_PORT} or takes it off (off at start). Put
   * on, it powers up: configuration 0x8583, register pointer 0; a board already on stays as it
   * is. The input voltages are kept either way. While off it answers nothing: reads leave the
   * reader's buffer as it was, writes reach no register. The platform's I2C simulation never
   * sees the device address, so the board answers every transfer on its port.
   *
   * @param connected true to put the board on the bus, false to take it off
   */
  public static native void setBoardConnected(boolean connected);

  /**
   * Whether the sensor board is on the bus.
   *
   * @return true if the board is on the bus
   */
  public static native boolean boardConnected();

  /**
   * Sets the voltage at a sensor board input against ground. Conversions made from now on see
   * it; the converter clips its codes at the full scale of its gain.
   *
   * @param input the input, 0 to 3; a call for any other input does nothing
   * @param volts the voltage in volts
   */
  public static native void setBoardVoltage(int input, double volts);

  /**
   * The board converter's register 0-3 as it stands (0 conversion, 1 configuration, 2 and 3
   * thresholds); 0 for any other number.
   *
   * @param reg the register number, 0 to 3
   * @return the register's 16 bits, 0 to 65535; 0 for any other register number
   */
  public static native int boardRegister(int reg);

  /**
   * Writes every frame on the simulated bus, both directions, to {@code path} in the candump log
   * format, truncating the file and ending any trace running.
   *
   * @param path the file to write, as given (relative to the working directory)
   * @return true once the trace runs; false if the file cannot be opened
   * @throws NullPointerException if {@code path} is null
   */
  public static boolean startTrace(String path) {
    return startTraceTo(Objects.requireNonNull(path, "path"));
  }

  /** Ends the trace, if one runs. */
  public static native void stopTrace();

  private static native boolean startTraceTo(String path);

  /**
   * The channel's applied output times the battery voltage (the platform's input voltage, which
   * WPILib's {@code RoboRioSim.setVInVoltage} and {@code BatterySim} set).
   *
   * @param deviceNumber the controller's device number, 0 to 63
   * @param channel the channel, 0 to 3 (four-channel model) or 0
   * @return the applied voltage in volts
   */
  public static native double appliedVolts(int deviceNumber, int channel);

  /**
   * The physics hook: the mechanism's state from a team's physics model, which the channel's
   * speed, current and encoder readings follow from now on, in place of the motor model's.
   *
   * @param deviceNumber the controller's device number, 0 to 63
   * @param channel the channel, 0 to 3 (four-channel model) or 0
   * @param rpm the motor's speed in revolutions per minute, negative backwards
   * @param rotations the motor's position in rotations; the encoder counts 2048 ticks a rotation
   * @param hasAmps whether {@code amps} is given; without it the current follows from the speed
   * @param amps the motor's current in amps
   */
  public static native void setMechanismState(int deviceNumber, int channel, double rpm,
      double rotations, boolean hasAmps, double amps);

  /**
   * Lets the channel's readings follow the motor model again, from the state the mechanism left.
   *
   * @param deviceNumber the controller's device number, 0 to 63
   * @param channel the channel, 0 to 3 (four-channel model) or 0
   */
  public static native void clearMechanismState(int deviceNumber, int channel);

  /**
   * How the controller answers its requests, cycled through request by request; no timings:
   * on time.
   *
   * @param deviceNumber the controller's device number, 0 to 63
   * @param sent per timing, false to drop the reply
   * @param extraMicros per timing, the delay beyond the model's pause, in microseconds
   * @param copies per timing, how many times the reply is sent
   * @throws NullPointerException if an array is null
   * @throws IllegalArgumentException if the arrays differ in length
   */
  public static void setReplyTimings(int deviceNumber, boolean[] sent, long[] extraMicros,
      int[] copies) {
    Objects.requireNonNull(sent, "sent");
    Objects.requireNonNull(extraMicros, "extraMicros");
    Objects.requireNonNull(copies, "copies");
    if (extraMicros.length != sent.length || copies.length != sent.length) {
      throw new IllegalArgumentException("sent, extraMicros and copies differ in length: "
          + sent.length + ", " + extraMicros.length + ", " + copies.length);
    }
    setReplyTimingsFrom(deviceNumber, sent, extraMicros, copies);
  }

  // The native side reads all three arrays at the length of the first.
  private static native void setReplyTimingsFrom(int deviceNumber, boolean[] sent,
      long[] extraMicros, int[] copies);

  /**
   * Switches the wire's model on (the default) or off. Off, every frame crosses the moment it is
   * sent and the bus has no capacity.
   *
   * @param modelled true to model the 1 Mbit/s wire
   */
  public static native void setWireModelled(boolean modelled);

  /**
   * Whether the wire is modelled.
   *
   * @return true while it is
   */
  public static native boolean wireModelled();
}
