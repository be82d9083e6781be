package com.brevant.frc.bench;

/**
 * Native methods with the signatures of the driver's set-motor-speed entries that send one fixed
 * speed frame straight to the platform: what the protocol asks of a command, through JNI.
 */
final class SendOnlyNatives {
  private SendOnlyNatives() {}

  static native void c_OrvexQuad_setMotorSpeed(long handle, int motor, double speed);

  static native void c_OrvexSmall_setMotorSpeed(long handle, double speed);
}
