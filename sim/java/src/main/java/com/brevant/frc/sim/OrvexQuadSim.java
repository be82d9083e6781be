package com.brevant.frc.sim;

import java.util.Objects;

/**
 * A simulated four-channel Orvex controller on the simulated CAN bus. Create it before the robot
 * code opens the controller with {@code OrvexQuadJNI.c_OrvexQuad_create}; it then answers the
 * driver's queries from its state, drives a modelled motor on each channel 0-3 from the speed
 * commands, counts encoder ticks and sends the encoder frames every
 * {@value HalSimDevices#ENCODER_FRAME_PERIOD_MS} ms.
 *
 * <pre>{@code
 * try (OrvexQuadSim sim = new OrvexQuadSim(1)) {
 *   long handle = OrvexQuadJNI.c_OrvexQuad_create(1, 1000, false, 0);
 *   RobotSim.setEnabled(true);
 *   OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);
 *   // ... sim.getMotorRpm(0) approaches 2500
 * }
 * }</pre>
 */
public class OrvexQuadSim extends OrvexControllerSim {
  /**
   * Places a four-channel controller at {@code deviceNumber} (0-63) in its initial state:
   * firmware 1.0.0, hardware version 1, serial number 0-0-deviceNumber, 25 degrees Celsius,
   * frequency 0, motors at rest, counts 0, no heartbeat seen yet.
   *
   * @throws IllegalArgumentException for a device number outside 0-63
   */
  public OrvexQuadSim(int deviceNumber) {
    super(deviceNumber, HalSimDevices::addQuad);
  }

  /**
   * The output the channel's motor is driven with now, -1 to 1: the last speed command, or 0
   * once the motor was disabled or the watchdog stopped it.
   */
  public double getOutput(int channel) {
    return HalSimDevices.command(getDeviceNumber(), checked(channel));
  }

  /** The channel's motor speed in revolutions per minute, negative backwards. */
  public double getMotorRpm(int channel) {
    return HalSimDevices.motorRpm(getDeviceNumber(), checked(channel));
  }

  /** The channel's motor current in amps, as the current query reports it. */
  public double getMotorCurrent(int channel) {
    return HalSimDevices.motorCurrent(getDeviceNumber(), checked(channel));
  }

  /**
   * The channel's encoder count in ticks ({@value HalSimDevices#TICKS_PER_REVOLUTION} per motor
   * revolution, up for positive speeds). The encoder frames carry it.
   */
  public int getEncoderCount(int channel) {
    return HalSimDevices.encoderCount(getDeviceNumber(), checked(channel));
  }

  /** Sets the channel's encoder count, in ticks; it counts on from there. */
  public void setEncoderCount(int channel, int count) {
    HalSimDevices.setEncoderCount(getDeviceNumber(), checked(channel), count);
  }

  /** The controller temperature in degrees Celsius. */
  public double getTemperature() {
    return HalSimDevices.temperature(getDeviceNumber());
  }

  /**
   * Sets the controller temperature in degrees Celsius; the temperature query reports it to
   * hundredths, within 0-255.99.
   */
  public void setTemperature(double celsius) {
    HalSimDevices.setTemperature(getDeviceNumber(), celsius);
  }

  /**
   * Makes the current query of the channel report {@code amps} (to hundredths, 0-255.99) in
   * place of the motor model's current, for faults and edge cases.
   */
  public void setCurrentOverride(int channel, double amps) {
    HalSimDevices.setCurrentOverride(getDeviceNumber(), checked(channel), amps);
  }

  /** Lets the current query of the channel report the motor model's current again. */
  public void clearCurrentOverride(int channel) {
    HalSimDevices.clearCurrentOverride(getDeviceNumber(), checked(channel));
  }

  /**
   * Makes the speed query of the channel report {@code rpm} (whole, 0-65535) in place of the
   * motor model's speed; the encoder keeps counting the model's turns.
   */
  public void setRpmOverride(int channel, double rpm) {
    HalSimDevices.setRpmOverride(getDeviceNumber(), checked(channel), rpm);
  }

  /** Lets the speed query of the channel report the motor model's speed again. */
  public void clearRpmOverride(int channel) {
    HalSimDevices.clearRpmOverride(getDeviceNumber(), checked(channel));
  }

  private static int checked(int channel) {
    return Objects.checkIndex(channel, HalSimDevices.QUAD_CHANNELS);
  }
}
