package com.brevant.frc.jni;

/**
 * The single-channel Orvex motor controller (OrvexSmall) on the CAN bus: one motor, no motor
 * index. The controller must be on CAN bus 0, the robot controller's first CAN port.
 *
 * <p>{@link #c_OrvexSmall_create} opens a controller by its device number and returns a handle
 * that goes back into every other call. Every message, however, goes to the device number of
 * the last successful create, whichever handle is passed: open one single-channel controller
 * per robot program. A create also starts a background heartbeat that tells the controller
 * every 0.1 s whether the robot is enabled; the controller stops its motor when it no longer
 * hears that the robot is enabled. The heartbeat runs until the program ends.
 *
 * <p>Commands send one frame and return at once. Queries send a request, wait 0.1 s and read
 * one reply, so each blocks the calling thread for about 100 ms: keep them out of a 20 ms
 * loop. When no reply comes, a query writes a line naming what could not be obtained on
 * standard output and returns the value of an all-zero reply (0, or the text made from
 * zeros). Nothing is ever thrown.
 */
public class OrvexSmallJNI {
  static {
    NativeLibrary.load();
  }

  /**
   * Opens the controller: sends its motor frequency, starts the heartbeat and prints "Orvex
   * Initialized". A device number outside 1 to 63 prints "Device ID out of range [1;63]", a
   * frequency outside 0 to 20000 prints "Motor frequency out of range [0;20000]", and a
   * failure to open prints "Orvex could not be initialized"; each returns 0.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63 (the low 16 bits
   *     count)
   * @param frequency the motor frequency, 0 to 20000 (the low 16 bits count)
   * @param stopFlag has no effect; the heartbeat runs until the program ends
   * @return the handle of the controller, or 0 when it was not opened
   */
  public static native long c_OrvexSmall_create(int deviceNumber, int frequency,
      boolean stopFlag);

  /**
   * Releases the CAN handle of the controller. The heartbeat keeps running, and later calls
   * still reach the controller of the last create.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   */
  public static native void c_OrvexSmall_destroy(long handle);

  /**
   * Asks the controller for its device number. Prints "Device ID could not be obtained" when
   * no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return the byte the controller reports, 0 to 255; 0 when no reply came
   */
  public static native int c_OrvexSmall_getID(long handle);

  /**
   * Asks the controller for its motor frequency. Prints "Motor frequency could not be
   * obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return the low 8 bits of the frequency the controller reports, 0 to 255 (a frequency of
   *     20000 reads 32); 0 when no reply came
   */
  public static native int c_OrvexSmall_getFrequency(long handle);

  /**
   * Asks the controller for its firmware version. Prints "Firmware version could not be
   * obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return "Firmware Version: [major.minor.patch]", for example "Firmware Version: [1.4.12]";
   *     "Firmware Version: [0.0.0]" when no reply came
   */
  public static native String c_OrvexSmall_getFirmwareVersion(long handle);

  /**
   * Asks the controller for its model and hardware version. Prints "Hardware version could
   * not be obtained" when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return "Hardware: Orvex Quad, Version: n" when a four-channel controller answered, else
   *     "Hardware: Orvex Small, Version: n", with n its hardware version; "Hardware: Orvex
   *     Small, Version: 0" when no reply came
   */
  public static native String c_OrvexSmall_getHardwareVersion(long handle);

  /**
   * Sends the motor frequency. The frequency is not checked: its low 16 bits are sent. The
   * controller does not answer.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @param frequency the motor frequency, 0 to 20000
   */
  public static native void c_OrvexSmall_configureMotor(long handle, int frequency);

  /**
   * Tells the controller to disable its motor.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   */
  public static native void c_OrvexSmall_disableMotor(long handle);

  /**
   * Asks the controller for its motor current. Prints "Motor current could not be obtained"
   * when no reply comes.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return the current in whole amperes as the controller reports it, 0 to 510; 0 when no
   *     reply came
   */
  public static native double c_OrvexSmall_getCurrent(long handle);

  /**
   * Sets the speed of the motor. The controller receives whole percent, truncated toward zero
   * (0.29 drives at 28 %). The speed is not clamped: keep it within -1 to 1, since larger
   * magnitudes wrap around (3 drives at 44 %). The motor runs only while the robot is
   * enabled.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @param speed -1 (full reverse) to 1 (full forward); 0 stops the motor
   */
  public static native void c_OrvexSmall_setMotorSpeed(long handle, double speed);

  /**
   * Does nothing: this controller has no settable current limit.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   */
  public static native void c_OrvexSmall_setCurrentLimit(long handle);

  /**
   * Always 0: this controller has no limit switch input. Sends nothing.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @param flag has no effect
   * @return 0
   */
  public static native long c_OrvexSmall_getLimitSwitch(long handle, boolean flag);

  /**
   * Always 0: this controller reports no faults. Sends nothing.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return 0
   */
  public static native int c_OrvexSmall_getFaults(long handle);

  /**
   * Does nothing: this controller keeps no faults to clear.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   */
  public static native void c_OrvexSmall_clearFaults(long handle);

  /**
   * Does nothing and returns 0: this controller has no soft limits.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return 0
   */
  public static native int c_OrvexSmall_enableSoftLimit(long handle);

  /**
   * Asks the controller for its serial number, three 32-bit words. Prints nothing when a reply
   * is missing.
   *
   * @param handle the handle of {@link #c_OrvexSmall_create}
   * @return the three words as 8 upper-case hexadecimal digits each, joined by "-", for
   *     example "12345678-89ABCDEF-00000001"; a missing word reads "00000000"
   */
  public static native String c_OrvexSmall_getSerialNumber(long handle);
}
