package com.brevant.frc.simcontrol;

import java.util.Objects;

/**
 * SimDevice values read and set by name through the platform's simulation side
 * ({@code HALSIM_GetSimDeviceHandle}, {@code HALSIM_GetSimValueHandle}, {@code HAL_GetSimValue},
 * {@code HAL_SetSimValue}): the calls WPILib's {@code SimDeviceSim} makes for a team's test, and
 * what the simulation GUI does on an edit. It stands in for {@code SimDeviceSim} where WPILib's
 * jars are not at hand, and works on WPILib's platform library as on our stand-in. Devices are
 * named in full, prefix included ({@code "CANMotor:OrvexQuad[1]"}).
 */
public final class SimDeviceValues {
  static {
    System.loadLibrary("OrvexSimControlJNI");
  }

  private SimDeviceValues() {}

  /**
   * The value as a number (a boolean as 0 or 1), or NaN where the device or the value is not
   * there.
   */
  public static double get(String device, String value) {
    return getNumber(Objects.requireNonNull(device, "device"),
        Objects.requireNonNull(value, "value"));
  }

  /**
   * Sets the value to {@code number} in its own type (an int or long rounded toward zero, a
   * boolean true for non-zero), which tells its change callbacks, as an edit in the GUI does.
   *
   * @return false where the device or the value is not there
   */
  public static boolean set(String device, String value, double number) {
    return setNumber(Objects.requireNonNull(device, "device"),
        Objects.requireNonNull(value, "value"), number);
  }

  private static native double getNumber(String device, String value);

  private static native boolean setNumber(String device, String value, double number);
}
