package com.brevant.frc.sim;

/**
 * The robot's state on the simulated platform, as the driver station would set it, and the
 * trace of the simulated CAN bus.
 */
public final class RobotSim {
  private RobotSim() {}

  /**
   * Enables or disables the robot: the Driver Station's enabled state, which the platform's
   * enabled query answers at once (on WPILib's desktop platform as on our stand-in, with or
   * without a robot loop: on the 2027 platform, which answers from a copy that a robot loop
   * refreshes every cycle, it refreshes that copy, as WPILib's Driver Station simulation does
   * after a change). The controllers' heartbeat threads pass it on every 100 ms; a controller stops its motors
   * {@value HalSimDevices#WATCHDOG_TIMEOUT_MS} ms after the last active heartbeat, and once
   * enabled again applies the next speed command it receives. Disabled at start.
   */
  public static void setEnabled(boolean enabled) {
    HalSimDevices.setRobotEnabled(enabled);
  }

  /**
   * Writes every frame on the simulated CAN bus from now on, both directions, to {@code path}
   * (truncated first), one line per frame in the candump log format
   * {@code (seconds.microseconds) can0 IIIIIIII#DD...}. Ends any trace running.
   *
   * @return false if the file cannot be opened
   */
  public static boolean startCanTrace(String path) {
    return HalSimDevices.startTrace(path);
  }

  /** Ends the CAN trace and closes its file, if one runs. */
  public static void stopCanTrace() {
    HalSimDevices.stopTrace();
  }

  /**
   * Puts the simulated devices back as they were at load: no simulated controllers, the sensor
   * board off the bus with its inputs at 0 V, the robot disabled. A running CAN trace goes on.
   */
  public static void reset() {
    HalSimDevices.removeAll();
    HalSimDevices.setRobotEnabled(false);
    OrvexControllerSim.forgetAll();
  }
}
