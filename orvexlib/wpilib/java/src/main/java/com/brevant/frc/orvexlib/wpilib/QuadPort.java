package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.OrvexQuad;
import com.brevant.frc.orvexlib.ReadingState;

/** The four-channel controller as the layer sees it. */
final class QuadPort extends DevicePort {
  private final OrvexQuad device;

  QuadPort(OrvexQuad device) {
    super("OrvexQuad", device.getDeviceNumber(), OrvexQuad.CHANNELS, device::getHealthState, device::close);
    this.device = device;
  }

  private static OrvexQuad.Signal signal(Quantity quantity) {
    return switch (quantity) {
      case CURRENT_AMPS -> OrvexQuad.Signal.CURRENT_AMPS;
      case SPEED_RPM -> OrvexQuad.Signal.SPEED_RPM;
      case TEMPERATURE_CELSIUS -> OrvexQuad.Signal.TEMPERATURE_CELSIUS;
      case ENCODER_TICKS -> OrvexQuad.Signal.ENCODER_TICKS;
      case ENCODER_DISTANCE -> OrvexQuad.Signal.ENCODER_DISTANCE;
    };
  }

  @Override
  public boolean has(Quantity quantity) {
    return true;
  }

  @Override
  public double value(Quantity quantity, int channel) {
    return switch (quantity) {
      case CURRENT_AMPS -> device.getCurrentAmps(channel);
      case SPEED_RPM -> device.getSpeedRpm(channel);
      case TEMPERATURE_CELSIUS -> device.getTemperatureCelsius();
      case ENCODER_TICKS -> device.getEncoderTicks(channel);
      case ENCODER_DISTANCE -> device.getEncoderDistance(channel);
    };
  }

  @Override
  public long receivedMicros(Quantity quantity, int channel) {
    return device.getReceivedMicros(signal(quantity), quantity.perChannel ? channel : 0);
  }

  @Override
  public ReadingState state(Quantity quantity, int channel) {
    return device.getState(signal(quantity), quantity.perChannel ? channel : 0);
  }

  @Override
  public int setSpeed(int channel, double speed) {
    return device.setSpeed(channel, speed);
  }

  @Override
  public int disable(int channel) {
    return device.disable(channel);
  }

  @Override
  public int resetEncoder(int channel) {
    return device.resetEncoder(channel);
  }

  @Override
  public void setDistancePerTick(int channel, double distancePerTick) {
    device.setDistancePerTick(channel, distancePerTick);
  }
}
