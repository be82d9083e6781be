package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.HealthState;
import com.brevant.frc.orvexlib.ReadingState;

/**
 * What the layer needs of one controller of the device API, whatever its model: commands and
 * readings by channel, its health, its close. {@link QuadPort} and {@link SmallPort} are the
 * two models'; a test gives a fake.
 */
interface ControllerPort {
  /** The model as the registry names it, for example "OrvexQuad". */
  String model();

  int deviceNumber();

  int channels();

  /** Whether the model has the reading. */
  boolean has(Quantity quantity);

  /** The latest value; never blocks, never allocates. */
  double value(Quantity quantity, int channel);

  /** When the latest value arrived, on the platform's clock; 0 before any. */
  long receivedMicros(Quantity quantity, int channel);

  ReadingState state(Quantity quantity, int channel);

  /** The device API's command status: 0 sent, else the platform's. */
  int setSpeed(int channel, double speed);

  int disable(int channel);

  int resetEncoder(int channel);

  void setDistancePerTick(int channel, double distancePerTick);

  /** Without allocation. */
  HealthState healthState();

  /** The platform's clock, the receive times' (microseconds). */
  long nowMicros();

  void close();
}
