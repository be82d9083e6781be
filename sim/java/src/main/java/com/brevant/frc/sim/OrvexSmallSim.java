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
   * @throws IllegalArgumentException for a device number outside 0-63
   */
  public OrvexSmallSim(int deviceNumber) {
    super(deviceNumber, HalSimDevices::addSmall);
  }

  /**
   * The output the motor is driven with now, -1 to 1: the last speed command, or 0 once the
   * motor was disabled or the watchdog stopped it.
   */
  public double getOutput() {
    return HalSimDevices.command(getDeviceNumber(), CHANNEL);
  }

  /** The motor speed in revolutions per minute, negative backwards. */
  public double getMotorRpm() {
    return HalSimDevices.motorRpm(getDeviceNumber(), CHANNEL);
  }

  /** The motor current in amps, as the current query reports it. */
  public double getMotorCurrent() {
    return HalSimDevices.motorCurrent(getDeviceNumber(), CHANNEL);
  }

  /**
   * The encoder count in ticks ({@value HalSimDevices#TICKS_PER_REVOLUTION} per motor
   * revolution, up for positive speeds), as the encoder query reports it.
   */
  public int getEncoderCount() {
    return HalSimDevices.encoderCount(getDeviceNumber(), CHANNEL);
  }

  /** Sets the encoder count, in ticks; it counts on from there. */
  public void setEncoderCount(int count) {
    HalSimDevices.setEncoderCount(getDeviceNumber(), CHANNEL, count);
  }

  /**
   * Makes the current query report {@code amps} in place of the motor model's current. This
   * model reports whole amps, 0-510.
   */
  public void setCurrentOverride(double amps) {
    HalSimDevices.setCurrentOverride(getDeviceNumber(), CHANNEL, amps);
  }

  /** Lets the current query report the motor model's current again. */
  public void clearCurrentOverride() {
    HalSimDevices.clearCurrentOverride(getDeviceNumber(), CHANNEL);
  }
}
