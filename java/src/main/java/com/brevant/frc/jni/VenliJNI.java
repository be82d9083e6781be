package com.brevant.frc.jni;

/**
 * The Venli analog sensor board: four 12-bit inputs on I2C port 1. Readings from several
 * threads must be serialised by the caller.
 */
public class VenliJNI {
  static {
    System.loadLibrary("OrvexDriver");
  }

  /** Opens the port with the reference voltage in volts; true if the board answered. */
  public static native boolean c_initializeI2C(float referenceVoltage);

  public static native void c_closeI2C();

  /** Channel 0-3: 0 to 4095; 0 for any other channel. */
  public static native int c_getRawValue(int channel);

  /** The reading in volts; 0 for a channel other than 0-3. */
  public static native float c_getVoltage(int channel);
}
