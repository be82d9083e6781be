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
   * @param deviceNumber the CAN device number to place it at, 0 to 63
   * @throws IllegalArgumentException for a device number outside 0-63
   */
  public OrvexQuadSim(int deviceNumber) {
    super(deviceNumber, HalSimDevices::addQuad);
  }

  /**
   * The output the channel's motor is driven with now, -1 to 1: the last speed command, or 0
   * once the motor was disabled or the watchdog stopped it.
   *
   * @param channel the channel, 0 to 3
   * @return the output, -1 to 1 in steps of 0.01
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public double getOutput(int channel) {
    return HalSimDevices.command(getDeviceNumber(), checked(channel));
  }

  /**
   * The channel's motor speed in the motor model, whatever speed override is set.
   *
   * @param channel the channel, 0 to 3
   * @return the speed in revolutions per minute, negative backwards
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public double getMotorRpm(int channel) {
    return HalSimDevices.motorRpm(getDeviceNumber(), checked(channel));
  }

  /**
   * The channel's motor current: the override where one is set, else the motor model's. The
   * current query reports it rounded to hundredths, within 0-255.99.
   *
   * @param channel the channel, 0 to 3
   * @return the current in amps, unrounded
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public double getMotorCurrent(int channel) {
    return HalSimDevices.motorCurrent(getDeviceNumber(), checked(channel));
  }

  /**
   * The channel's encoder count in ticks ({@value HalSimDevices#TICKS_PER_REVOLUTION} per motor
   * revolution, up for positive speeds). The encoder frames carry it.
   *
   * @param channel the channel, 0 to 3
   * @return the count in encoder ticks, wrapping around as a 32-bit counter does
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public int getEncoderCount(int channel) {
    return HalSimDevices.encoderCount(getDeviceNumber(), checked(channel));
  }

  /**
   * Sets the channel's encoder count; it counts on from there.
   *
   * @param channel the channel, 0 to 3
   * @param count the count in encoder ticks
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void setEncoderCount(int channel, int count) {
    HalSimDevices.setEncoderCount(getDeviceNumber(), checked(channel), count);
  }

  /**
   * The controller temperature, as last set (initially 25 degrees Celsius).
   *
   * @return the temperature in degrees Celsius, unrounded and unclipped
   */
  public double getTemperature() {
    return HalSimDevices.temperature(getDeviceNumber());
  }

  /**
   * Sets the controller temperature in degrees Celsius; the temperature query reports it to
   * hundredths, within 0-255.99.
   *
   * @param celsius the temperature in degrees Celsius
   */
  public void setTemperature(double celsius) {
    HalSimDevices.setTemperature(getDeviceNumber(), celsius);
  }

  /**
   * Makes the current query of the channel report {@code amps} (to hundredths, 0-255.99) in
   * place of the motor model's current, for faults and edge cases.
   *
   * @param channel the channel, 0 to 3
   * @param amps the current in amps
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void setCurrentOverride(int channel, double amps) {
    HalSimDevices.setCurrentOverride(getDeviceNumber(), checked(channel), amps);
  }

  /**
   * Lets the current query of the channel report the motor model's current again.
   *
   * @param channel the channel, 0 to 3
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void clearCurrentOverride(int channel) {
    HalSimDevices.clearCurrentOverride(getDeviceNumber(), checked(channel));
  }

  /**
   * Makes the speed query of the channel report {@code rpm} (whole, 0-65535) in place of the
   * motor model's speed; the encoder keeps counting the model's turns.
   *
   * @param channel the channel, 0 to 3
   * @param rpm the speed in revolutions per minute
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void setRpmOverride(int channel, double rpm) {
    HalSimDevices.setRpmOverride(getDeviceNumber(), checked(channel), rpm);
  }

  /**
   * Lets the speed query of the channel report the motor model's speed again.
   *
   * @param channel the channel, 0 to 3
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void clearRpmOverride(int channel) {
    HalSimDevices.clearRpmOverride(getDeviceNumber(), checked(channel));
  }

  /**
   * The physics hook's input: the output the channel's motor is driven with, -1 to 1, after the
   * watchdog.
   *
   * @param channel the channel, 0 to 3
   * @return the applied output, -1 to 1
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public double getAppliedOutput(int channel) {
    return getOutput(channel);
  }

  /**
   * The physics hook's input in volts: the applied output times the battery voltage, for
   * {@code DCMotorSim.setInputVoltage}.
   *
   * @param channel the channel, 0 to 3
   * @return the applied voltage in volts
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public double getAppliedVoltage(int channel) {
    return HalSimDevices.appliedVolts(getDeviceNumber(), checked(channel));
  }

  /**
   * The physics hook's output: the mechanism's state after this cycle's step. The channel's
   * speed and encoder readings follow it from now on (the encoder counts
   * {@value HalSimDevices#TICKS_PER_REVOLUTION} ticks a rotation, from where it was zeroed), and
   * its current follows from that speed, until {@link #clearMechanismState(int)}.
   *
   * @param channel the channel, 0 to 3
   * @param rpm the motor's speed in revolutions per minute, negative backwards
   * @param rotations the motor's position in rotations
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void setMechanismState(int channel, double rpm, double rotations) {
    HalSimDevices.setMechanismState(getDeviceNumber(), checked(channel), rpm, rotations, false, 0);
  }

  /**
   * As {@link #setMechanismState(int, double, double)}, with the current the model draws.
   *
   * @param channel the channel, 0 to 3
   * @param rpm the motor's speed in revolutions per minute, negative backwards
   * @param rotations the motor's position in rotations
   * @param amps the motor's current in amps
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void setMechanismState(int channel, double rpm, double rotations, double amps) {
    HalSimDevices.setMechanismState(getDeviceNumber(), checked(channel), rpm, rotations, true, amps);
  }

  /**
   * Lets the channel's readings follow the built-in motor model again.
   *
   * @param channel the channel, 0 to 3
   * @throws IndexOutOfBoundsException for a channel outside 0-3
   */
  public void clearMechanismState(int channel) {
    HalSimDevices.clearMechanismState(getDeviceNumber(), checked(channel));
  }

  private static int checked(int channel) {
    return Objects.checkIndex(channel, HalSimDevices.QUAD_CHANNELS);
  }
}
