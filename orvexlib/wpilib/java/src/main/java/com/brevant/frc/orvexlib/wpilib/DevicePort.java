package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.HealthState;
import com.brevant.frc.orvexlib.OrvexLib;
import java.util.function.Supplier;

/**
 * What both models' ports share: the controller's name, number and channels, its health and
 * its close, given by the model's port from its device; the platform's clock.
 */
abstract class DevicePort implements ControllerPort {
  private final String model;
  private final int deviceNumber;
  private final int channels;
  private final Supplier<HealthState> health;
  private final Runnable closer;

  DevicePort(String model, int deviceNumber, int channels, Supplier<HealthState> health,
      Runnable closer) {
    this.model = model;
    this.deviceNumber = deviceNumber;
    this.channels = channels;
    this.health = health;
    this.closer = closer;
  }

  @Override
  public final String model() {
    return model;
  }

  @Override
  public final int deviceNumber() {
    return deviceNumber;
  }

  @Override
  public final int channels() {
    return channels;
  }

  @Override
  public final HealthState healthState() {
    return health.get();
  }

  @Override
  public final long nowMicros() {
    return OrvexLib.nowMicros();
  }

  @Override
  public final void close() {
    closer.run();
  }
}
