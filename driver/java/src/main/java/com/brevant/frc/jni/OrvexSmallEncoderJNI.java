package com.brevant.frc.jni;

/**
 * The encoder of the single-channel controller. A distance reading asks the controller for
 * its count and waits for the reply, about 0.1 s. Messages go to the controller of the last
 * {@link OrvexSmallJNI#c_OrvexSmall_create}, whichever handle is passed. Nothing is thrown.
 */
public class OrvexSmallEncoderJNI {
  static {
    NativeLibrary.load();
  }

  /**
   * Has no effect: neither the controller nor later readings see {@code value}. Sends
   * nothing; {@link #c_OrvexSmallEncoder_resetEncoder} sets the count to 0.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @param value has no effect
   * @param outValue has no effect
   */
  public static native void c_OrvexSmallEncoder_setEncoder(long handle, double value,
      double outValue);

  /**
   * Asks the controller for its encoder count and returns it times {@code distancePerTick}.
   * The count is signed: a motor turning backwards counts down. Prints "Encoder distance could
   * not be obtained" when no reply comes.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @param distancePerTick the distance one encoder tick stands for, in the unit the distance
   *     should have (metres, inches, revolutions)
   * @param ignored has no effect
   * @param outValue has no effect; the distance comes back only as the result
   * @return the distance in the unit of {@code distancePerTick}; 0 when no reply came
   */
  public static native double c_OrvexSmallEncoder_getEncoderDistance(long handle,
      double distancePerTick, double ignored, double outValue);

  /**
   * Tells the controller to set its count to 0.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   */
  public static native void c_OrvexSmallEncoder_resetEncoder(long handle);

  /**
   * Always 0: the raw count is not offered; use {@link
   * #c_OrvexSmallEncoder_getEncoderDistance} with a factor of 1.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @return 0
   */
  public static native long c_OrvexSmallEncoder_getRaw(long handle);

  /**
   * Always 0: the encoder speed in revolutions per minute is not offered.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @return 0
   */
  public static native double c_OrvexSmallEncoder_getRPM(long handle);

  /**
   * Always 0: the encoder speed is not offered.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @return 0
   */
  public static native double c_OrvexSmallEncoder_getSpeed(long handle);

  /**
   * Always 0: the direction is not offered.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   * @return 0
   */
  public static native int c_OrvexSmallEncoder_getDirection(long handle);

  /**
   * Does nothing: the counting direction cannot be reversed.
   *
   * @param handle the handle of {@link OrvexSmallJNI#c_OrvexSmall_create}
   */
  public static native void c_OrvexSmallEncoder_setReverseDirection(long handle);
}
