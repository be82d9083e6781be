package com.brevant.frc.orvexlib;

/**
 * What both controller models share beyond a device: the CAN device number and the texts each
 * controller reports of itself.
 */
abstract class Controller extends Device {
  private final int deviceNumber;

  Controller(int opened, String model, int deviceNumber) {
    super(opened, model + " " + deviceNumber, "channel");
    this.deviceNumber = deviceNumber;
  }

  /**
   * The controller's CAN device number.
   *
   * @return the number it was opened at, 1 to 63
   */
  public int getDeviceNumber() {
    return deviceNumber;
  }

  /**
   * The controller's firmware version, asked once a second while read. Never blocks; returns a
   * new string.
   *
   * @return for example "Firmware Version: [1.4.12]"; "" before the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public String getFirmwareVersion() {
    return text(OrvexLibJNI.TEXT_FIRMWARE);
  }

  /**
   * The controller's hardware model and version, asked once a second while read. Never blocks;
   * returns a new string.
   *
   * @return for example "Hardware: Orvex Quad, Version: 3" or "Hardware: Orvex Small, Version:
   *     2" ("No Hardware Found!" if a four-channel controller reports neither model); "" before
   *     the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public String getHardwareVersion() {
    return text(OrvexLibJNI.TEXT_HARDWARE);
  }

  /**
   * The controller's serial number, asked once a second while read. Never blocks; returns a new
   * string.
   *
   * @return three 32-bit words in hexadecimal, for example "12345678-89ABCDEF-00000001"; ""
   *     before the first reply
   * @throws IllegalStateException if the controller is closed
   */
  public String getSerialNumber() {
    return text(OrvexLibJNI.TEXT_SERIAL);
  }
}
