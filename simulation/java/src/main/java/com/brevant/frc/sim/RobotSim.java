package com.brevant.frc.sim;

/**
 * The robot's state on the simulated platform, as the driver station would set it, and the
 * trace of the simulated CAN bus.
 */
public final class RobotSim {
  private RobotSim() {}

  /**
   * Enables or disables the robot: the Driver Station's enabled state (on 2027 with the robot
   * mode teleoperated when none is set, so that the framework runs the robot's code), which the platform's
   * enabled query answers at once (on WPILib's desktop platform as on our stand-in, with or
   * without a robot loop: on the 2027 platform, which answers from a copy that a robot loop
   * refreshes every cycle, it refreshes that copy, as WPILib's Driver Station simulation does
   * after a change). The controllers' heartbeat threads pass it on every 100 ms; a controller
   * stops its motors {@value HalSimDevices#WATCHDOG_TIMEOUT_MS} ms after the last active
   * heartbeat, and once enabled again applies the next speed command it receives. Disabled at
   * start.
   *
   * @param enabled true to enable the robot, false to disable it
   */
  public static void setEnabled(boolean enabled) {
    HalSimDevices.setRobotEnabled(enabled);
  }

  /**
   * Writes every frame on the simulated CAN bus from now on, both directions, to {@code path}
   * (truncated first), one line per frame in the candump log format
   * {@code (seconds.microseconds) can0 IIIIIIII#DD...}. Ends any trace running.
   *
   * @param path the file to write, as given (relative to the working directory)
   * @return true once the trace runs; false if the file cannot be opened
   * @throws NullPointerException if {@code path} is null
   */
  public static boolean startCanTrace(String path) {
    return HalSimDevices.startTrace(path);
  }

  /**
   * Switches the simulated CAN wire's model on or off. On (the default), every frame takes its
   * bit time on a 1 Mbit/s bus, frames queue and the lowest identifier goes first, and a send
   * finding the robot controller's queue of 10 frames full is refused. Off, every frame crosses
   * the moment it is sent.
   *
   * @param modelled true to model the wire
   */
  public static void setWireModelled(boolean modelled) {
    HalSimDevices.setWireModelled(modelled);
  }

  /**
   * Whether the simulated CAN wire is modelled.
   *
   * @return true while it is
   */
  public static boolean isWireModelled() {
    return HalSimDevices.wireModelled();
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
