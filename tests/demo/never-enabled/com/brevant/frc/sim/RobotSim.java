package com.brevant.frc.sim;

/**
 * A RobotSim whose enable switch reaches nothing, put before OrvexSim.jar on a program's class
 * path: the robot stays disabled, as on a platform where an enable never reaches the driver.
 * The CAN trace works as in the simulation classes' own.
 */
public final class RobotSim {
  private RobotSim() {}

  /** Does nothing. */
  public static void setEnabled(boolean enabled) {}

  /** As the simulation classes' own. */
  public static boolean startCanTrace(String path) {
    return HalSimDevices.startTrace(path);
  }

  /** As the simulation classes' own. */
  public static void stopCanTrace() {
    HalSimDevices.stopTrace();
  }

  /** Does nothing. */
  public static void reset() {}
}
