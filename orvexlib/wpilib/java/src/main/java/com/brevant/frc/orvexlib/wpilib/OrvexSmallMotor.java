package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.OrvexSmall;

/**
 * A single-channel controller as one {@link OrvexMotor}: it opens the controller, and its close
 * closes it. The controller's alert and log follow it from {@link OrvexWpilib#periodic}.
 */
public final class OrvexSmallMotor extends OrvexMotor {
  private final ControllerPort port;
  private final OrvexSmall device;
  private final DeviceWatch watch;
  private boolean closed;

  /**
   * Opens the controller at a CAN device number as a motor.
   *
   * @param deviceNumber the controller's CAN device number on bus 0, 1 to 63
   * @throws IllegalArgumentException if the number is outside 1 to 63
   * @throws IllegalStateException if a controller is open at the number already
   */
  public OrvexSmallMotor(int deviceNumber) {
    this(new OrvexSmall(deviceNumber));
  }

  /**
   * Makes the motor of a controller the device API opened; closing this closes it.
   *
   * @param device the open controller, owned by this from now on
   */
  public OrvexSmallMotor(OrvexSmall device) {
    this(new SmallPort(device), device);
  }

  OrvexSmallMotor(ControllerPort port, OrvexSmall device) {
    super(port, 0, port.model() + " " + port.deviceNumber());
    this.port = port;
    this.device = device;
    watch = OrvexWpilib.watch(port, new OrvexMotor[] {this});
  }

  /**
   * The controller in the device API, for what the motor does not offer (its frequency, its
   * texts, its health's counts). Close this object, not the device.
   *
   * @return the controller
   */
  public OrvexSmall getDevice() {
    return device;
  }

  /** Clears the controller's alert, stops the motor and closes the controller. */
  @Override
  public void close() {
    if (closed) {
      return;
    }
    closed = true;
    OrvexWpilib.unwatch(watch);
    super.close();
    port.close();
  }
}
