package com.brevant.frc.jni;

/**
 * The single-channel Orvex motor controller. Handles come from {@link #c_OrvexSmall_create}
 * and go back into every other call. Every message goes to the device number of the last
 * successful create, whichever handle is passed. Each query blocks for about 0.1 s. Failures
 * show as zero results and as lines on standard output; nothing is thrown.
 */
public class OrvexSmallJNI {
  static {
    System.loadLibrary("OrvexDriver");
  }

  /** Opens the controller (device number 1-63, frequency 0-20000); 0 when that failed. */
  public static native long c_OrvexSmall_create(int deviceNumber, int frequency,
      boolean stopFlag);

  public static native void c_OrvexSmall_destroy(long handle);

  public static native int c_OrvexSmall_getID(long handle);

  public static native int c_OrvexSmall_getFrequency(long handle);

  public static native String c_OrvexSmall_getFirmwareVersion(long handle);

  public static native String c_OrvexSmall_getHardwareVersion(long handle);

  public static native void c_OrvexSmall_configureMotor(long handle, int frequency);

  public static native void c_OrvexSmall_disableMotor(long handle);

  public static native double c_OrvexSmall_getCurrent(long handle);

  /** Speed from -1 to 1. */
  public static native void c_OrvexSmall_setMotorSpeed(long handle, double speed);

  public static native void c_OrvexSmall_setCurrentLimit(long handle);

  public static native long c_OrvexSmall_getLimitSwitch(long handle, boolean flag);

  public static native int c_OrvexSmall_getFaults(long handle);

  public static native void c_OrvexSmall_clearFaults(long handle);

  public static native int c_OrvexSmall_enableSoftLimit(long handle);

  public static native String c_OrvexSmall_getSerialNumber(long handle);
}
