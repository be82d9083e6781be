package com.brevant.frc.bench;

/**
 * Native methods of the shapes of the device API's entries (OrvexLibJNI) that do nothing: what
 * the JNI call itself costs, to set beside a read and a command of the device API.
 */
final class OrvexLibEmptyNatives {
  private OrvexLibEmptyNatives() {}

  /** The shape of a value read: returns 0. */
  static native double readValue(int handle, int reading, int index);

  /** The shape of a state read: returns 1. */
  static native int readState(int handle, int reading, int index);

  /** The shape of a speed command: returns 0. */
  static native int setSpeed(int handle, int channel, double speed);
}
