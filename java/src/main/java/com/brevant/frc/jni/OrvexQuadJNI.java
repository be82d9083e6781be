package com.brevant.frc.jni;

/**
 * The four-channel Orvex motor controller. Motor indexes are 0 to 3; handles come from
 * {@link #c_OrvexQuad_create} and go back into every other call. Every message goes to the
 * device number of the last successful create, whichever handle is passed. Failures show as
 * zero results and as lines on standard output; nothing is thrown.
 */
public class OrvexQuadJNI {
  static {
    System.loadLibrary("OrvexDriver");
  }

  /** Opens the controller (device number 1-63, frequency 0-20000); 0 when that failed. */
  public static native long c_OrvexQuad_create(int deviceNumber, int frequency, boolean stopFlag,
      int motor);

  public static native void c_OrvexQuad_destroy(long handle);

  public static native int c_OrvexQuad_getID(long handle);

  public static native int c_OrvexQuad_getFrequency(long handle);

  public static native String c_OrvexQuad_getFirmwareVersion(long handle);

  public static native String c_OrvexQuad_getHardwareVersion(long handle);

  public static native void c_OrvexQuad_configureMotor(long handle, int frequency, int motor);

  public static native void c_OrvexQuad_disableMotor(long handle, int motor);

  public static native double c_OrvexQuad_getCurrent(long handle, int motor);

  public static native double c_OrvexQuad_getControllerTemp(long handle);

  /** Speed from -1 to 1. */
  public static native void c_OrvexQuad_setMotorSpeed(long handle, int motor, double speed);

  public static native void c_OrvexQuad_setCurrentLimit(long handle, int motor);

  public static native long c_OrvexQuad_getLimitSwitch(long handle, int motor, boolean flag);

  public static native double c_OrvexQuad_getRPM(long handle, int motor);

  public static native int c_OrvexQuad_getFaults(long handle, int motor);

  public static native void c_OrvexQuad_clearFaults(long handle, int motor);

  public static native int c_OrvexQuad_enableSoftLimit(long handle, int motor);

  public static native String c_OrvexQuad_getSerialNumber(long handle);
}
