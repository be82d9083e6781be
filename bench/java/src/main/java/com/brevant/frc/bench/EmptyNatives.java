package com.brevant.frc.bench;

/**
 * Native methods with the signatures of the driver's set-motor-speed entries that do nothing:
 * what the JNI call itself costs, to set beside the driver's entries.
 */
final class EmptyNatives {
  private EmptyNatives() {}

  static native void c_OrvexQuad_setMotorSpeed(long handle, int motor, double speed);

  static native void c_OrvexSmall_setMotorSpeed(long handle, double speed);
}
