package com.brevant.frc.orvexlib.wpilib;

import com.brevant.frc.orvexlib.HealthState;
import com.brevant.frc.orvexlib.ReadingState;
import java.util.ArrayList;
import java.util.List;

/**
 * A controller of the device API as the test sets it: its readings (value, receive time, state)
 * and health, the platform's clock, and its commands, kept in arrays so that recording one
 * allocates nothing.
 */
final class FakeController implements ControllerPort {
  final String model;
  final int number;
  final int channels;
  final boolean temperature;
  HealthState health = HealthState.NOT_ASKED;
  long nowMicros;
  boolean closed;
  private final double[][] values;
  private final long[][] received;
  // The commands, in order: their kind (KINDS), channel and value.
  private static final String[] KINDS = {"speed", "disable", "reset"};
  private final int[] kinds = new int[4096];
  private final int[] commandChannels = new int[4096];
  private final double[] commandValues = new double[4096];
  private int commands;

  FakeController(String model, int number, int channels, boolean temperature) {
    this.model = model;
    this.number = number;
    this.channels = channels;
    this.temperature = temperature;
    values = new double[Quantity.values().length][channels];
    received = new long[Quantity.values().length][channels];
  }

  static FakeController quad(int number) {
    return new FakeController("OrvexQuad", number, 4, true);
  }

  static FakeController small(int number) {
    return new FakeController("OrvexSmall", number, 1, false);
  }

  void set(Quantity quantity, int channel, double value, long receivedMicros) {
    values[quantity.ordinal()][channel] = value;
    received[quantity.ordinal()][channel] = receivedMicros;
  }

  /** The commands of a kind so far, as "channel:value". */
  List<String> sent(String kind) {
    List<String> found = new ArrayList<>();
    for (int i = 0; i < commands; i++) {
      if (KINDS[kinds[i]].equals(kind)) {
        found.add(commandChannels[i] + ":" + commandValues[i]);
      }
    }
    return found;
  }

  private int record(int kind, int channel, double value) {
    kinds[commands] = kind;
    commandChannels[commands] = channel;
    commandValues[commands++] = value;
    return 0;
  }

  @Override
  public String model() {
    return model;
  }

  @Override
  public int deviceNumber() {
    return number;
  }

  @Override
  public int channels() {
    return channels;
  }

  @Override
  public boolean has(Quantity quantity) {
    return channels > 1 || (quantity != Quantity.SPEED_RPM
        && (temperature || quantity != Quantity.TEMPERATURE_CELSIUS));
  }

  @Override
  public double value(Quantity quantity, int channel) {
    return has(quantity) ? values[quantity.ordinal()][quantity.perChannel ? channel : 0] : Double.NaN;
  }

  @Override
  public long receivedMicros(Quantity quantity, int channel) {
    return has(quantity) ? received[quantity.ordinal()][quantity.perChannel ? channel : 0] : 0;
  }

  @Override
  public ReadingState state(Quantity quantity, int channel) {
    return receivedMicros(quantity, channel) == 0 ? ReadingState.NEVER_RECEIVED : ReadingState.FRESH;
  }

  @Override
  public int setSpeed(int channel, double speed) {
    return record(0, channel, speed);
  }

  @Override
  public int disable(int channel) {
    return record(1, channel, 0);
  }

  @Override
  public int resetEncoder(int channel) {
    return record(2, channel, 0);
  }

  @Override
  public void setDistancePerTick(int channel, double distancePerTick) {}

  @Override
  public HealthState healthState() {
    return health;
  }

  @Override
  public long nowMicros() {
    return nowMicros;
  }

  @Override
  public void close() {
    closed = true;
  }
}
