package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.OrvexSmall;
import com.brevant.frc.orvexlib.ReadingState;

/**
 * The single-channel controller as the layer sees it: channel 0, no speed or temperature
 * reading (their values NaN, never received).
 */
final class SmallPort extends DevicePort {
  private final OrvexSmall device;

  SmallPort(OrvexSmall device) {
    super("OrvexSmall", device.getDeviceNumber(), 1, device::getHealthState, device::close);
    this.device = device;
  }

  private static OrvexSmall.Signal signal(Quantity quantity) {
    return switch (quantity) {
      case CURRENT_AMPS -> OrvexSmall.Signal.CURRENT_AMPS;
      case ENCODER_TICKS -> OrvexSmall.Signal.ENCODER_TICKS;
      case ENCODER_DISTANCE -> OrvexSmall.Signal.ENCODER_DISTANCE;
      case SPEED_RPM, TEMPERATURE_CELSIUS -> null;
    };
  }

  @Override
  public boolean has(Quantity quantity) {
    return signal(quantity) != null;
  }

  @Override
  public double value(Quantity quantity, int channel) {
    return switch (quantity) {
      case CURRENT_AMPS -> device.getCurrentAmps();
      case ENCODER_TICKS -> device.getEncoderTicks();
      case ENCODER_DISTANCE -> device.getEncoderDistance();
      case SPEED_RPM, TEMPERATURE_CELSIUS -> Double.NaN;
    };
  }

  @Override
  public long receivedMicros(Quantity quantity, int channel) {
    OrvexSmall.Signal signal = signal(quantity);
    return signal == null ? 0 : device.getReceivedMicros(signal);
  }

  @Override
  public ReadingState state(Quantity quantity, int channel) {
    OrvexSmall.Signal signal = signal(quantity);
    return signal == null ? ReadingState.NEVER_RECEIVED : device.getState(signal);
  }

  @Override
  public int setSpeed(int channel, double speed) {
    return device.setSpeed(speed);
  }

  @Override
  public int disable(int channel) {
    return device.disable();
  }

  @Override
  public int resetEncoder(int channel) {
    return device.resetEncoder();
  }

  @Override
  public void setDistancePerTick(int channel, double distancePerTick) {
    device.setDistancePerTick(distancePerTick);
  }
}
