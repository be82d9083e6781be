package com.brevant.frc.demo;

import com.brevant.frc.sim.HalSimDevices;
import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.OrvexSmallSim;
import com.brevant.frc.sim.RobotSim;
import com.brevant.frc.sim.VenliSim;

/**
 * The simulated side of the demo: the devices on the simulated platform, the driver station's
 * enable switch, and a little physics that the robot program cannot see directly: the
 * four-channel controller warms up with its motor currents, and the sensor inputs follow the
 * robot (input 0 a potentiometer on the arm, input 1 the battery through a 1:8 divider,
 * input 2 a fixed 0.75 V, input 3 unconnected).
 */
final class DemoWorld implements AutoCloseable {
  static final int QUAD_DEVICE = 1;
  static final int SMALL_DEVICE = 2;

  private static final double AMBIENT_CELSIUS = 25.0;
  private static final double HEATING_CELSIUS_PER_AMP_SECOND = 0.15;
  private static final double COOLING_TIME_CONSTANT_SECONDS = 60.0;
  private static final double ARM_VOLTS_AT_REST = 1.0;
  private static final double ARM_VOLTS_PER_MOTOR_REVOLUTION = 0.01;
  private static final double BATTERY_VOLTS = 12.6;
  private static final double BATTERY_RESISTANCE_OHMS = 0.02;
  private static final double BATTERY_DIVIDER = 8.0;

  private final OrvexQuadSim quad = new OrvexQuadSim(QUAD_DEVICE);
  private final OrvexSmallSim small = new OrvexSmallSim(SMALL_DEVICE);
  private final VenliSim sensor = new VenliSim();
  private double temperature = AMBIENT_CELSIUS;

  DemoWorld() {
    quad.setFirmwareVersion(2, 1, 0);
    quad.setHardwareVersion(3);
    quad.setSerialNumber(0x00C0FFEE, 0x2026, 1);
    small.setFirmwareVersion(1, 4, 2);
    small.setHardwareVersion(2);
    small.setSerialNumber(0x00BEEF00, 0x2026, 2);
    quad.setTemperature(temperature);
    sensor.setVoltage(2, 0.75);
    simulationPeriodic(0.0);
  }

  /** Writes the CAN trace to {@code path}; false if the file cannot be opened. */
  boolean startCanTrace(String path) {
    return RobotSim.startCanTrace(path);
  }

  void stopCanTrace() {
    RobotSim.stopCanTrace();
  }

  /** The driver station's enable switch. */
  void setEnabled(boolean enabled) {
    RobotSim.setEnabled(enabled);
  }

  /** Advances the world by {@code seconds}: controller temperature and sensor inputs. */
  void simulationPeriodic(double seconds) {
    double quadAmps = 0.0;
    for (int channel = 0; channel < HalSimDevices.QUAD_CHANNELS; channel++) {
      quadAmps += quad.getMotorCurrent(channel);
    }
    temperature += seconds * (HEATING_CELSIUS_PER_AMP_SECOND * quadAmps
        - (temperature - AMBIENT_CELSIUS) / COOLING_TIME_CONSTANT_SECONDS);
    quad.setTemperature(temperature);
    double armRevolutions =
        (double) small.getEncoderCount() / HalSimDevices.TICKS_PER_REVOLUTION;
    sensor.setVoltage(0, clamp(ARM_VOLTS_AT_REST + ARM_VOLTS_PER_MOTOR_REVOLUTION * armRevolutions));
    double batteryVolts =
        BATTERY_VOLTS - BATTERY_RESISTANCE_OHMS * (quadAmps + small.getMotorCurrent());
    sensor.setVoltage(1, batteryVolts / BATTERY_DIVIDER);
  }

  /** Whether both controllers drive every motor with output 0. */
  boolean motorsStopped() {
    for (int channel = 0; channel < HalSimDevices.QUAD_CHANNELS; channel++) {
      if (quad.getOutput(channel) != 0.0) {
        return false;
      }
    }
    return small.getOutput() == 0.0;
  }

  /** Whether the controllers still see active heartbeats. */
  boolean heartbeatsActive() {
    return quad.isHeartbeatActive() || small.isHeartbeatActive();
  }

  @Override
  public void close() {
    quad.close();
    small.close();
  }

  private static double clamp(double volts) {
    return Math.max(0.0, Math.min(VenliSim.FULL_SCALE_VOLTS, volts));
  }
}
