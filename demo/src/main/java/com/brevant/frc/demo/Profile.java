package com.brevant.frc.demo;

/**
 * The demo's drive profile, by the fraction 0-1 of the driving time: the drive command ramps up
 * to 0.8, holds, ramps down through zero to -0.5 and holds there, so the motors still run when
 * the robot is disabled. Channel 1 runs at half the drive command, channel 2 reversed, channel 3
 * (an intake) at a steady 0.3; the arm on the single-channel controller swings.
 */
final class Profile {
  /** Speed commands, -1 to 1: four-channel channels 0-3, the single-channel motor, drive. */
  record Outputs(double[] quad, double small, double drive) {}

  private static final double CRUISE = 0.8;
  private static final double BACK = -0.5;
  private static final double INTAKE = 0.3;
  private static final double ARM = 0.4;
  private static final double ARM_SWINGS = 1.25;

  private Profile() {}

  static Outputs at(double fraction) {
    double drive;
    if (fraction < 0.2) {
      drive = CRUISE * fraction / 0.2;
    } else if (fraction < 0.45) {
      drive = CRUISE;
    } else if (fraction < 0.7) {
      drive = CRUISE + (BACK - CRUISE) * (fraction - 0.45) / 0.25;
    } else {
      drive = BACK;
    }
    double arm = ARM * Math.sin(2 * Math.PI * ARM_SWINGS * fraction);
    return new Outputs(new double[] {drive, drive / 2, -drive, INTAKE}, arm, drive);
  }
}
