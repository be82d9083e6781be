package com.brevant.frc.bench;

/** The one control of the simulated platform that the benchmark needs. */
final class SimulatedPlatform {
  private SimulatedPlatform() {}

  /** Switches the recording of sent frames on or off; off, a send costs the least. */
  static native void setRecording(boolean on);
}
