package com.brevant.frc.jni;

/**
 * The encoder of the single-channel controller, read by request and reply (about 0.1 s per
 * reading). The handle is the one of {@link OrvexSmallJNI#c_OrvexSmall_create}.
 */
public class OrvexSmallEncoderJNI {
  static {
    System.loadLibrary("OrvexDriver");
  }

  /** Has no effect: neither the controller nor later readings see {@code value}. */
  public static native void c_OrvexSmallEncoder_setEncoder(long handle, double value,
      double outValue);

  /**
   * The controller's count times {@code distancePerTick}. {@code ignored} and
   * {@code outValue} have no effect; the distance comes back only as the result.
   */
  public static native double c_OrvexSmallEncoder_getEncoderDistance(long handle,
      double distancePerTick, double ignored, double outValue);

  public static native void c_OrvexSmallEncoder_resetEncoder(long handle);

  public static native long c_OrvexSmallEncoder_getRaw(long handle);

  public static native double c_OrvexSmallEncoder_getRPM(long handle);

  public static native double c_OrvexSmallEncoder_getSpeed(long handle);

  public static native int c_OrvexSmallEncoder_getDirection(long handle);

  public static native void c_OrvexSmallEncoder_setReverseDirection(long handle);
}
