package com.brevant.frc.jni;

/**
 * The encoders of the four-channel controller's motor channels 0 to 3, read from the periodic
 * frames the controller sends. The handle is the one of {@link OrvexQuadJNI#c_OrvexQuad_create}.
 */
public class OrvexQuadEncoderJNI {
  static {
    System.loadLibrary("OrvexDriver");
  }

  /**
   * The channel's latest count times {@code distancePerTick}. {@code ignored} and
   * {@code outValue} have no effect; the distance comes back only as the result.
   */
  public static native double c_OrvexQuadEncoder_getEncoderDistance(long handle, int motor,
      double distancePerTick, int ignored, double outValue);

  public static native void c_OrvexQuadEncoder_resetEncoder(long handle, int motor);

  public static native long c_OrvexQuadEncoder_getRaw(long handle, int motor);

  public static native double c_OrvexQuadEncoder_getSpeed(long handle, int motor);

  public static native int c_OrvexQuadEncoder_getDirection(long handle, int motor);

  public static native void c_OrvexQuadEncoder_setReverseDirection(long handle, int motor);
}
