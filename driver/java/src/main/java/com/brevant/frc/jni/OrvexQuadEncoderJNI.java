package com.brevant.frc.jni;

/**
 * The encoders of the four-channel controller's motor channels 0 to 3. The controller sends
 * each channel's count on its own, periodically; a distance reading takes the latest count the
 * robot received, without a request and without waiting. The handle is the one of {@link
 * OrvexQuadJNI#c_OrvexQuad_create}. Nothing is printed and nothing is thrown.
 */
public class OrvexQuadEncoderJNI {
  static {
    NativeLibrary.load();
  }

  /**
   * The channel's latest encoder count times {@code distancePerTick}, at once. The count is
   * signed: a motor turning backwards counts down.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3; any other channel reads 0
   * @param distancePerTick the distance one encoder tick stands for, in the unit the distance
   *     should have (metres, inches, revolutions)
   * @param ignored has no effect
   * @param outValue has no effect; the distance comes back only as the result
   * @return the distance in the unit of {@code distancePerTick}; 0 while no count has come
   */
  public static native double c_OrvexQuadEncoder_getEncoderDistance(long handle, int motor,
      double distancePerTick, int ignored, double outValue);

  /**
   * Tells the controller to set the channel's count to 0. Goes to the controller of the last
   * {@link OrvexQuadJNI#c_OrvexQuad_create}; the channel is not checked.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuadEncoder_resetEncoder(long handle, int motor);

  /**
   * Always 0: the raw count is not offered; use {@link #c_OrvexQuadEncoder_getEncoderDistance}
   * with a factor of 1.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return 0
   */
  public static native long c_OrvexQuadEncoder_getRaw(long handle, int motor);

  /**
   * Always 0: the encoder speed is not offered; {@link OrvexQuadJNI#c_OrvexQuad_getRPM} asks
   * the controller for the motor speed.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return 0
   */
  public static native double c_OrvexQuadEncoder_getSpeed(long handle, int motor);

  /**
   * Always 0: the direction is not offered.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   * @return 0
   */
  public static native int c_OrvexQuadEncoder_getDirection(long handle, int motor);

  /**
   * Does nothing: the counting direction cannot be reversed.
   *
   * @param handle the handle of {@link OrvexQuadJNI#c_OrvexQuad_create}
   * @param motor the channel, 0 to 3
   */
  public static native void c_OrvexQuadEncoder_setReverseDirection(long handle, int motor);
}
