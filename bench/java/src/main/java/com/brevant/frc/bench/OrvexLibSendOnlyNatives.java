package com.brevant.frc.bench;

/**
 * A native method of the shape of the device API's speed command that sends one fixed speed
 * frame straight to the platform: what the protocol asks of a command, through JNI.
 */
final class OrvexLibSendOnlyNatives {
  private OrvexLibSendOnlyNatives() {}

  /** Sends the speed frame to device number 1; returns 0. */
  static native int setSpeed(int handle, int channel, double speed);
}
