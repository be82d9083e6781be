package com.brevant.frc.jni;

/**
 * The Venli analog sensor board: a 12-bit converter with four single-ended inputs, channels 0
 * to 3, at address 0x48 on the robot's I2C port 1. Initialise it once with the board's
 * reference voltage, then read the inputs; each reading starts a conversion and takes about
 * 1 ms. Readings from several threads must be serialised by the caller. Nothing is printed and
 * nothing is thrown: a failed transfer reads 0.
 */
public class VenliJNI {
  static {
    NativeLibrary.load();
  }

  /**
   * Opens I2C port 1, sets the converter's default conversion settings and checks that the
   * board answers. May be called again at any time, for example with a new reference voltage.
   *
   * @param referenceVoltage the board's reference voltage in volts, for example 3.3 or 5.0;
   *     {@link #c_getVoltage} scales by it
   * @return true if the board answered, false if it did not
   */
  public static native boolean c_initializeI2C(float referenceVoltage);

  /**
   * Closes the I2C port. The settings and the reference voltage stay as they were.
   */
  public static native void c_closeI2C();

  /**
   * Converts one input and returns the raw reading.
   *
   * @param channel the input, 0 to 3 (only the low 8 bits count: 256 reads input 0)
   * @return the 12-bit reading, 0 to 4095; 0 for any other channel (nothing is sent) or when
   *     the board did not answer
   */
  public static native int c_getRawValue(int channel);

  /**
   * Converts one input and returns it in volts: the raw reading times the reference voltage /
   * 2048, in single precision (with 3.3 V a raw reading of 1024 gives 1.65 V).
   *
   * @param channel the input, 0 to 3 (only the low 8 bits count: 256 reads input 0)
   * @return the voltage in volts; 0 for any other channel (nothing is sent), when the board did
   *     not answer, or before {@link #c_initializeI2C}
   */
  public static native float c_getVoltage(int channel);
}
