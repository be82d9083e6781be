package com.brevant.frc.sim;

/**
 * A simulated single-channel Orvex controller on the simulated CAN bus. Create it before the
 * robot code opens the controller with {@code OrvexSmallJNI.c_OrvexSmall_create}; it then
 * answers the driver's queries from its state, drives a modelled motor from the speed commands
 * and counts encoder ticks, which the encoder query reports.
 */
public class OrvexSmallSim extends OrvexControllerSim {
  private static final int CHANNEL = 0;

  /**
   * Places a single-channel controller at {@code deviceNumber} (0-63) in its initial state:
   * firmware 1.0.0, hardware version 1, serial number 0-0-deviceNumber, frequency 0, motor at
   * rest, count 0, no heartbeat seen yet.
   *
   * @param deviceNumber the CAN device number to place it at, 0 to 63
   * @throws IllegalArgumentException for a device number outside 0-63
   */
  public OrvexSmallSim(int deviceNumber) {
    super(deviceNumber, HalSimDevices::addSmall);
  }

  /**
   * The output the motor is driven with now, -1 to 1: the last speed command, or 0 once the
   * motor was disabled or the watchdog stopped it.
   *
   * @return the output, -1 to 1 in steps of 0.01
   */
  public double getOutput() {
    return HalSimDevices.command(getDeviceNumber(), CHANNEL);
  }

  /**
   * The motor speed in the motor model.
   *
   * @return the speed in revolutions per minute, negative backwards
   */
  public double getMotorRpm() {
    return HalSimDevices.motorRpm(getDeviceNumber(), CHANNEL);
  }

  /**
   * The motor current: the override where one is set, else the motor model's. The current
   * query reports it rounded to whole amps, within 0-510.
   *
   * @return the current in amps, unrounded
   */
  public double getMotorCurrent() {
    return HalSimDevices.motorCurrent(getDeviceNumber(), CHANNEL);
  }

  /**
   * The encoder count in ticks ({@value HalSimDevices#TICKS_PER_REVOLUTION} per motor
   * revolution, up for positive speeds), as the encoder query reports it.
   *
   * @return the count in encoder ticks, wrapping around as a 32-bit counter does
   */
  public int getEncoderCount() {
    return HalSimDevices.encoderCount(getDeviceNumber(), CHANNEL);
  }

  /**
   * Sets the encoder count; it counts on from there.
   *
   * @param count the count in encoder ticks
   */
  public void setEncoderCount(int count) {
    HalSimDevices.setEncoderCount(getDeviceNumber(), CHANNEL, count);
  }

  /**
   * Makes the current query report {@code amps} in place of the motor model's current. This
   * model reports whole amps, 0-510.
   *
   * @param amps the current in amps, reported rounded to whole amps within 0-510
   */
  public void setCurrentOverride(double amps) {
    HalSimDevices.setCurrentOverride(getDeviceNumber(), CHANNEL, amps);
  }

  /** Lets the current query report the motor model's current again. */
  public void clearCurrentOverride() {
    HalSimDevices.clearCurrentOverride(getDeviceNumber(), CHANNEL);
  }

  /**
   * The physics hook's input: the output the motor is driven with, -1 to 1, after the watchdog.
   *
   * @return the applied output, -1 to 1
   */
  public double getAppliedOutput() {
    return HalSimDevices.command(getDeviceNumber(), CHANNEL);
  }

  /**
   * The physics hook's input in volts: the applied output times the battery voltage, for
   * {@code DCMotorSim.setInputVoltage}.
   *
   * @return the applied voltage in volts
   */
  public double getAppliedVoltage() {
    return HalSimDevices.appliedVolts(getDeviceNumber(), CHANNEL);
  }

  /**
   * The physics hook's output: the mechanism's state after this cycle's step. The speed and
   * encoder readings follow it from now on (the encoder counts
   * {@value HalSimDevices#TICKS_PER_REVOLUTION} ticks a rotation, from where it was zeroed), and
   * the current follows from that speed, until {@link #clearMechanismState()}.
   *
   * @param rpm the motor's speed in revolutions per minute, negative backwards
   * @param rotations the motor's position in rotations
   */
  public void setMechanismState(double rpm, double rotations) {
    HalSimDevices.setMechanismState(getDeviceNumber(), CHANNEL, rpm, rotations, false, 0);
  }

  /**
   * As {@link #setMechanismState(double, double)}, with the current the model draws.
   *
   * @param rpm the motor's speed in revolutions per minute, negative backwards
   * @param rotations the motor's position in rotations
   * @param amps the motor's current in amps
   */
  public void setMechanismState(double rpm, double rotations, double amps) {
    HalSimDevices.setMechanismState(getDeviceNumber(), CHANNEL, rpm, rotations, true, amps);
  }

  /** Lets the readings follow the built-in motor model again. */
  public void clearMechanismState() {
    HalSimDevices.clearMechanismState(getDeviceNumber(), CHANNEL);
  }
}
