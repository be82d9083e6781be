package com.brevant.frc.sim;

import java.util.Objects;

/**
 * The simulated controllers and sensor board of the device library (sim/devices/OrvexSim.h), one
 * static call per function there. Robot programs and tests normally use {@link OrvexQuadSim},
 * {@link OrvexSmallSim}, {@link VenliSim} and {@link RobotSim}, which are built on these.
 *
 * <p>A controller placed at a device number answers the driver's queries from its state, drives
 * a modelled motor per channel from the speed commands it receives, counts encoder ticks and
 * (four-channel model) sends its encoder frames every 20 ms. It drives its motors only while
 * active heartbeats keep coming: 250 ms after the last one every command drops to 0. Calls for a
 * device number where no controller is placed do nothing and return 0 or false. All calls are
 * thread-safe.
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
   * @return false, placing nothing, for a number outside 0-63
   */
  public static native boolean addQuad(int deviceNumber);

  /**
   * Enables or disables the robot as the Driver Station does, through the platform's Driver
   * Station simulation.
   */
  public static native void setRobotEnabled(boolean enabled);

  /** As {@link #addQuad}, for a single-channel controller. */
  public static native boolean addSmall(int deviceNumber);

  /** Removes the controller at {@code deviceNumber}, if any. */
  public static native void remove(int deviceNumber);

  /**
   * Removes every simulated controller, and takes the sensor board off the bus with its inputs
   * back at 0 V.
   */
  public static native void removeAll();

  /** Whether a controller is placed at {@code deviceNumber}. */
  public static native boolean present(int deviceNumber);

  /** The firmware version the firmware query reports; each part 0-255 (low 8 bits kept). */
  public static native void setFirmwareVersion(int deviceNumber, int major, int minor, int patch);

  /** The hardware version (0-255, low 8 bits kept) the hardware query reports. */
  public static native void setHardwareVersion(int deviceNumber, int version);

  /** The three 32-bit words of the serial number, as unsigned bit patterns. */
  public static native void setSerialNumber(int deviceNumber, int first, int second, int third);

  /** Controller temperature in degrees Celsius, reported to hundredths (0-255.99). */
  public static native void setTemperature(int deviceNumber, double celsius);

  /** Controller temperature in degrees Celsius. */
  public static native double temperature(int deviceNumber);

  /** Motor frequency of the last configure command (0 before any), in hertz. */
  public static native int frequency(int deviceNumber);

  /** Whether an active heartbeat came within the watchdog time. */
  public static native boolean heartbeatActive(int deviceNumber);

  /** Command the channel's motor is driven with now, -1 to 1 (0 once disabled or stopped). */
  public static native double command(int deviceNumber, int channel);

  /** The channel's motor speed in revolutions per minute, negative backwards. */
  public static native double motorRpm(int deviceNumber, int channel);

  /** The channel's motor current in amps (the override where one is set). */
  public static native double motorCurrent(int deviceNumber, int channel);

  /** The channel's encoder count in ticks, up for positive speeds. */
  public static native int encoderCount(int deviceNumber, int channel);

  /** Sets the channel's encoder count, in ticks. */
  public static native void setEncoderCount(int deviceNumber, int channel, int count);

  /** Makes the current query report {@code amps}; the motor model goes on underneath. */
  public static native void setCurrentOverride(int deviceNumber, int channel, double amps);

  /** Lets the current query report the motor model's current again. */
  public static native void clearCurrentOverride(int deviceNumber, int channel);

  /** Makes the speed query report {@code rpm}; the encoder keeps counting the model's turns. */
  public static native void setRpmOverride(int deviceNumber, int channel, double rpm);

  /** Lets the speed query report the motor model's speed again. */
  public static native void clearRpmOverride(int deviceNumber, int channel);

  /**
   * Puts the sensor board on I2C port {@value #BOARD_PORT} or takes it off (off at start). Put
   * on, it powers up: configuration 0x8583, register pointer 0; a board already on stays as it
   * is. The input voltages are kept either way. While off it answers nothing: reads leave the
   * reader's buffer as it was, writes reach no register. The platform's I2C simulation never
   * sees the device address, so the board answers every transfer on its port.
   */
  public static native void setBoardConnected(boolean connected);

  /** Whether the sensor board is on the bus. */
  public static native boolean boardConnected();

  /** Volts at sensor board input 0-3 against ground; other inputs are ignored. */
  public static native void setBoardVoltage(int input, double volts);

  /**
   * The board converter's register 0-3 as it stands (0 conversion, 1 configuration, 2 and 3
   * thresholds), 0-65535; 0 for any other number.
   */
  public static native int boardRegister(int reg);

  /**
   * Writes every frame on the simulated bus, both directions, to {@code path} in the candump log
   * format, truncating the file and ending any trace running.
   *
   * @return false if the file cannot be opened
   */
  public static boolean startTrace(String path) {
    return startTraceTo(Objects.requireNonNull(path, "path"));
  }

  /** Ends the trace, if one runs. */
  public static native void stopTrace();

  private static native boolean startTraceTo(String path);
}
