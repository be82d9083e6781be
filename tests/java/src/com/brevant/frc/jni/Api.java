package com.brevant.frc.jni;

import com.brevant.frc.simcontrol.HalSim;

/** API numbers of the controller messages the tests look at, and their identifiers. */
final class Api {
  static final int DEVICE_NUMBER_QUERY = 0;
  static final int DEVICE_NUMBER_REPLY = 1;
  static final int FIRMWARE_REPLY = 3;
  static final int HARDWARE_REPLY = 5;
  static final int SERIAL_REPLY_1 = 7;
  static final int SERIAL_REPLY_2 = 8;
  static final int SERIAL_REPLY_3 = 9;
  static final int CONFIGURE_FREQUENCY = 10;
  static final int FREQUENCY_REPLY = 12;
  static final int DISABLE_MOTOR = 13;
  static final int SET_MOTOR_SPEED = 14;
  static final int CURRENT_REPLY = 16;
  static final int ENCODER_COUNT_QUERY = 17;
  static final int ENCODER_COUNT_REPLY = 18;
  static final int RESET_ENCODER = 19;
  static final int HEARTBEAT_INACTIVE = 20;
  static final int HEARTBEAT_ACTIVE = 21;
  static final int TEMPERATURE_REPLY = 24;
  static final int SPEED_REPLY = 26;
  static final int ENCODER_PERIODIC_0 = 29;

  private Api() {}

  static int id(int api, int deviceNumber) {
    return HalSim.identifier(api, deviceNumber);
  }

  /** Eight data bytes, the given ones first. */
  static byte[] bytes(int... values) {
    byte[] data = new byte[8];
    for (int i = 0; i < values.length; i++) {
      data[i] = (byte) values[i];
    }
    return data;
  }
}
