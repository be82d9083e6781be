package com.brevant.frc.demo;

import com.brevant.frc.sim.HalSimDevices;
import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.OrvexSmallSim;
import com.brevant.frc.sim.RobotSim;
import com.brevant.frc.sim.VenliSim;

/**
 * The simulated side of the demos: the devices on the simulated platform, the driver station's
 * enable switch, and a little physics that the robot program cannot see directly: each
 * four-channel controller warms up with its motor currents, and the sensor inputs follow the
 * robot (input 0 a potentiometer on the arm, input 1 the battery through a 1:8 divider,
 * input 2 a fixed 0.75 V, input 3 unconnected).
 */
final class DemoWorld implements AutoCloseable {
  /** Where the devices are: the four-channel controllers' and the arm's device numbers. */
  record Layout(int[] quads, int small) {}

  private static final double AMBIENT_CELSIUS = 25.0;
  private static final double HEATING_CELSIUS_PER_AMP_SECOND = 0.15;
  private static final double COOLING_TIME_CONSTANT_SECONDS = 60.0;
  private static final double ARM_VOLTS_AT_REST = 1.0;
  private static final double ARM_VOLTS_PER_MOTOR_REVOLUTION = 0.01;
  private static final double BATTERY_VOLTS = 12.6;
  private static final double BATTERY_RESISTANCE_OHMS = 0.02;
  private static final double BATTERY_DIVIDER = 8.0;

  private final OrvexQuadSim[] quads;
  private final double[] temperatures;
  private final OrvexSmallSim small;
  private final VenliSim sensor = new VenliSim();

  DemoWorld(Layout layout) {
    quads = new OrvexQuadSim[layout.quads().length];
    temperatures = new double[quads.length];
    for (int q = 0; q < quads.length; q++) {
      quads[q] = new OrvexQuadSim(layout.quads()[q]);
      quads[q].setFirmwareVersion(2, 1, 0);
      quads[q].setHardwareVersion(3);
      quads[q].setSerialNumber(0x00C0FFEE, 0x2026, layout.quads()[q]);
      temperatures[q] = AMBIENT_CELSIUS;
    }
    small = new OrvexSmallSim(layout.small());
    small.setFirmwareVersion(1, 4, 2);
    small.setHardwareVersion(2);
    small.setSerialNumber(0x00BEEF00, 0x2026, layout.small());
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

  /** Advances the world by {@code seconds}: controller temperatures and sensor inputs. */
  void simulationPeriodic(double seconds) {
    double allAmps = small.getMotorCurrent();
    for (int q = 0; q < quads.length; q++) {
      double quadAmps = 0.0;
      for (int channel = 0; channel < HalSimDevices.QUAD_CHANNELS; channel++) {
        quadAmps += quads[q].getMotorCurrent(channel);
      }
      temperatures[q] += seconds * (HEATING_CELSIUS_PER_AMP_SECOND * quadAmps
          - (temperatures[q] - AMBIENT_CELSIUS) / COOLING_TIME_CONSTANT_SECONDS);
      quads[q].setTemperature(temperatures[q]);
      allAmps += quadAmps;
    }
    double armRevolutions =
        (double) small.getEncoderCount() / HalSimDevices.TICKS_PER_REVOLUTION;
    sensor.setVoltage(0, clamp(ARM_VOLTS_AT_REST + ARM_VOLTS_PER_MOTOR_REVOLUTION * armRevolutions));
    double batteryVolts = BATTERY_VOLTS - BATTERY_RESISTANCE_OHMS * allAmps;
    sensor.setVoltage(1, batteryVolts / BATTERY_DIVIDER);
  }

  /** Whether every controller drives every motor with output 0. */
  boolean motorsStopped() {
    for (OrvexQuadSim quad : quads) {
      for (int channel = 0; channel < HalSimDevices.QUAD_CHANNELS; channel++) {
        if (quad.getOutput(channel) != 0.0) {
          return false;
        }
      }
    }
    return small.getOutput() == 0.0;
  }

  /** Whether the controllers still see active heartbeats. */
  boolean heartbeatsActive() {
    boolean active = small.isHeartbeatActive();
    for (OrvexQuadSim quad : quads) {
      active |= quad.isHeartbeatActive();
    }
    return active;
  }

  @Override
  public void close() {
    for (OrvexQuadSim quad : quads) {
      quad.close();
    }
    small.close();
  }

  private static double clamp(double volts) {
    return Math.max(0.0, Math.min(VenliSim.FULL_SCALE_VOLTS, volts));
  }
}
