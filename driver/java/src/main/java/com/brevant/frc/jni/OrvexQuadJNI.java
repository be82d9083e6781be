package com.brevant.frc.jni;

/**
 * The four-channel Orvex motor controller (OrvexQuad) on the CAN bus, with motor channels 0
 * to 3. The controller must be on CAN bus 0, the robot controller's first CAN port.
 *
 * <p>{@link #c_OrvexQuad_create} opens a controller by its device number and returns a handle
 * that goes back into every other call. Every message, however, goes to the device number of
 * the last successful create, whichever handle is passed: open one four-channel controller per
 * robot program. A create also starts a background heartbeat that tells the controller every
 * 0.1 s whether the robot is enabled; the controller stops its motors when it no longer hears
 * that the robot is enabled. The heartbeat runs until the program ends.
 *
 * <p>Commands send one frame and return at once. Queries send a request, wait 0.01 s and read
 * one reply, so each blocks the calling thread for about 10 ms. When no reply comes, a query
 * writes a line naming what could not be obtained on standard output and returns the value of
 * an all-zero reply (0, or the text made from zeros). Nothing is ever thrown.
 *
 * <p>A motor index selects channel 0 to 3; only its low 8 bits are used, and it is not
 * checked.
 */
public class OrvexQuadJNI {
  static {
    NativeLibrary.load();
  }

  /**
   * Opens the controller: sends the motor frequency for one channel and starts the heartbeat.
   * Nothing is printed on success. A device number outside 1 to 63 prints "Device ID out of
   * range [1;63]", a frequency outside 0 to 20000 prints "Motor frequency out of range
   * [0;20000]", and a failure to open prints "Orvex could not be initialized"; each returns 0.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63 (the low 16 bits
   *     count)
   * @param frequency the motor frequency, 0 to 20000 (the low 16 bits count)
   * @param stopFlag has no effect; the heartbeat runs until the program ends
   * @param motor the channel, 0 to 3, whose frequency is set
   * @return the handle of the controller, or 0 when it was not opened
   */
  public static native long c_OrvexQuad_create(int deviceNumber, int frequency, boolean stopFlag,
      int motor);

  /**
   * Releases the CAN handle of the controller. The heartbeat keeps running, and later calls
   * still reach the controller of the last create.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   */
  public static native void c_OrvexQuad_destroy(long handle);

  /**
   * Asks the controller for its identity byte. Prints "Device ID could not be obtained" when
   * no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return the identity byte, 0 to 255; 0 when no reply came
   */
  public static native int c_OrvexQuad_getID(long handle);

  /**
   * Asks the controller for its motor frequency. Prints "Motor frequency could not be
   * obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return the low 8 bits of the frequency the controller reports, 0 to 255 (a frequency of
   *     20000 reads 32); 0 when no reply came
   */
  public static native int c_OrvexQuad_getFrequency(long handle);

  /**
   * Asks the controller for its firmware version. Prints "Firmware version could not be
   * obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return "Firmware Version: [major.minor.patch]", for example "Firmware Version: [1.4.12]";
   *     "Firmware Version: [0.0.0]" when no reply came
   */
  public static native String c_OrvexQuad_getFirmwareVersion(long handle);

  /**
   * Asks the controller for its model and hardware version. Prints "Hardware version could
   * not be obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return "Hardware: Orvex Quad, Version: n" or "Hardware: Orvex Small, Version: n" by the
   *     model that answered, with n its hardware version; "No Hardware Found!" for an unknown
   *     model or when no reply came
   */
  public static native String c_OrvexQuad_getHardwareVersion(long handle);

  /**
   * Sends the motor frequency of one channel. The frequency is not checked: its low 16 bits
   * are sent. The controller does not answer.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param frequency the motor frequency, 0 to 20000
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuad_configureMotor(long handle, int frequency, int motor);

  /**
   * Tells the controller to disable one channel's motor.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuad_disableMotor(long handle, int motor);

  /**
   * Asks the controller for the motor current of one channel. Prints "Motor current could not
   * be obtained for motor: " and the channel when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return the current in amperes as the controller measures it, in hundredths, 0 to 257.55;
   *     0 when no reply came
   */
  public static native double c_OrvexQuad_getCurrent(long handle, int motor);

  /**
   * Asks the controller for its temperature. Prints "Controller temp could not be obtained"
   * when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return the temperature in degrees Celsius as the controller measures it, in hundredths,
   *     0 to 257.55; 0 when no reply came
   */
  public static native double c_OrvexQuad_getControllerTemp(long handle);

  /**
   * Sets the speed of one channel's motor. The controller receives whole percent, truncated
   * toward zero (0.29 drives at 28 %). The speed is not clamped: keep it within -1 to 1, since
   * larger magnitudes wrap around (3 drives at 44 %). The motor runs only while the robot is
   * enabled.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @param speed -1 (full reverse) to 1 (full forward); 0 stops the motor
   */
  public static native void c_OrvexQuad_setMotorSpeed(long handle, int motor, double speed);

  /**
   * Does nothing: this controller has no settable current limit.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuad_setCurrentLimit(long handle, int motor);

  /**
   * Always 0: this controller has no limit switch inputs. Sends nothing.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @param flag has no effect
   * @return 0
   */
  public static native long c_OrvexQuad_getLimitSwitch(long handle, int motor, boolean flag);

  /**
   * Asks the controller for the speed of one channel's motor. Prints "RPM could not be
   * obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return the speed in revolutions per minute, 0 to 65535, never negative (the direction is
   *     not reported); 0 when no reply came
   */
  public static native double c_OrvexQuad_getRPM(long handle, int motor);

  /**
   * Always 0: this controller reports no faults. Sends nothing.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return 0
   */
  public static native int c_OrvexQuad_getFaults(long handle, int motor);

  /**
   * Does nothing: this controller keeps no faults to clear.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuad_clearFaults(long handle, int motor);

  /**
   * Does nothing and returns 0: this controller has no soft limits.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return 0
   */
  public static native int c_OrvexQuad_enableSoftLimit(long handle, int motor);

  /**
   * Asks the controller for its serial number, three 32-bit words. Prints nothing when a reply
   * is missing.
   *
   * @param handle the handle of {@link #c_OrvexQuad_create}
   * @return the three words as 8 upper-case hexadecimal digits each, joined by "-", for
   *     example "12345678-89ABCDEF-00000001"; a missing word reads "00000000"
   */
  public static native String c_OrvexQuad_getSerialNumber(long handle);
}
