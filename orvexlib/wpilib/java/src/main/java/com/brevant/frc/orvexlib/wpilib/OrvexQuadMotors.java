package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.OrvexQuad;

/**
 * A four-channel controller's four motors: each channel an {@link OrvexMotor} of its own, made
 * with the controller and closed with it. The controller's alert and log follow it from {@link
 * OrvexWpilib#periodic}.
 *
 * <pre>{@code
 * OrvexQuadMotors drive = new OrvexQuadMotors(1);
 * DifferentialDrive robotDrive = new DifferentialDrive(drive.getMotor(0), drive.getMotor(1));
 * }</pre>
 */
public final class OrvexQuadMotors implements AutoCloseable {
  private final ControllerPort port;
  private final OrvexQuad device;
  private final OrvexMotor[] motors;
  private final DeviceWatch watch;
  private boolean closed;

  /**
   * Opens the controller at a CAN device number and makes its four motors.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63
   * @throws IllegalArgumentException if the number is outside 1 to 63
   * @throws IllegalStateException if a controller is open at the number already
   */
  public OrvexQuadMotors(int deviceNumber) {
    this(new OrvexQuad(deviceNumber));
  }

  /**
   * Makes the four motors of a controller the device API opened; closing this closes it.
   *
   * @param device the open controller, owned by this from now on
   */
  public OrvexQuadMotors(OrvexQuad device) {
    this(new QuadPort(device), device);
  }

  OrvexQuadMotors(ControllerPort port, OrvexQuad device) {
    this.port = port;
    this.device = device;
    motors = new OrvexMotor[port.channels()];
    for (int channel = 0; channel < motors.length; channel++) {
      motors[channel] = new OrvexMotor(port, channel,
          port.model() + " " + port.deviceNumber() + " channel " + channel);
    }
    watch = OrvexWpilib.watch(port, motors);
  }

  /**
   * A channel's motor: the same object at each call.
   *
   * @param channel the channel, 0 to 3
   * @return its motor
   * @throws IllegalArgumentException if the channel is outside 0 to 3
   */
  public OrvexMotor getMotor(int channel) {
    if (channel < 0 || channel >= motors.length) {
      throw new IllegalArgumentException(port.model() + " " + port.deviceNumber() + ": channel "
          + channel + " is not 0 to " + (motors.length - 1));
    }
    return motors[channel];
  }

  /**
   * The controller in the device API, for what the motors do not offer (its frequency, its
   * texts, its health's counts). Close this object, not the device.
   *
   * @return the controller
   */
  public OrvexQuad getDevice() {
    return device;
  }

  /** Clears the controller's alert, closes its four motors, then the controller. */
  @Override
  public void close() {
    if (closed) {
      return;
    }
    closed = true;
    OrvexWpilib.unwatch(watch);
    for (OrvexMotor motor : motors) {
      motor.close();
    }
    port.close();
  }
}
