package com.brevant.frc.demo;

import com.brevant.frc.orvexlib.OrvexQuad;
import com.brevant.frc.orvexlib.OrvexSmall;
import com.brevant.frc.orvexlib.VenliBoard;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.function.Supplier;

/**
 * The demo: a robot program on the simulated platform, written with the device API
 * (com.brevant.frc.orvexlib). Two four-channel controllers drive (the second one mirrored), a
 * single-channel controller swings an arm, the sensor board reads four inputs. Every 20 ms
 * cycle sends every command and reads every value with its age: a read never waits, it returns
 * what the library's bus thread received last. Every 0.5 s it prints what it read; then it
 * disables the robot, shows the controllers' watchdogs stopping the motors and reports the loop
 * period and how long the cycle's reads took.
 *
 * <p>Usage: {@code DemoRobot [--duration SECONDS] [--trace FILE]} (see {@link DemoLoop}).
 * {@link ClassicDemoRobot} is the same robot on the driver's classes.
 */
public final class DemoRobot implements DemoLoop.Robot {
  private static final DemoWorld.Layout LAYOUT = new DemoWorld.Layout(new int[] {1, 2}, 3);
  private static final double ROW_SECONDS = 0.5;
  private static final int FREQUENCY_HZ = 1000;
  // Code 2048 reads 2.048 V at the board's gain: volts.
  private static final double SENSOR_REFERENCE_VOLTS = 2.048;
  // The encoders count 2048 ticks per motor revolution: distances in revolutions.
  private static final double REVOLUTIONS_PER_TICK = 1.0 / 2048;
  private static final long TEXT_WAIT_NANOS = 2_000_000_000L;

  /** What the loop read last of a four-channel controller. */
  private static final class QuadRead {
    final ReadGroup rpm = new ReadGroup(OrvexQuad.CHANNELS);
    final ReadGroup amps = new ReadGroup(OrvexQuad.CHANNELS);
    final ReadGroup revolutions = new ReadGroup(OrvexQuad.CHANNELS);
    final ReadGroup celsius = new ReadGroup(1);
  }

  private final List<AutoCloseable> opened = new ArrayList<>();
  private final OrvexQuad[] quads;
  private final OrvexSmall arm;
  private final VenliBoard board;
  private final QuadRead[] quadReads;
  private final ReadGroup armAmps = new ReadGroup(1);
  private final ReadGroup armRevolutions = new ReadGroup(1);
  private final ReadGroup volts = new ReadGroup(VenliBoard.INPUTS);
  // The time each cycle's reads took, for the median at the end (the demo runs 65 s at most).
  private final long[] readNanos = new long[4096];
  private int cycles;

  private DemoRobot() {
    try {
      quads = new OrvexQuad[LAYOUT.quads().length];
      quadReads = new QuadRead[quads.length];
      for (int q = 0; q < quads.length; q++) {
        quads[q] = open(new OrvexQuad(LAYOUT.quads()[q]));
        quadReads[q] = new QuadRead();
        for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
          quads[q].configure(channel, FREQUENCY_HZ);
          quads[q].setDistancePerTick(channel, REVOLUTIONS_PER_TICK);
        }
      }
      arm = open(new OrvexSmall(LAYOUT.small()));
      arm.configure(FREQUENCY_HZ);
      arm.setDistancePerTick(REVOLUTIONS_PER_TICK);
      board = open(new VenliBoard(SENSOR_REFERENCE_VOLTS));
    } catch (RuntimeException e) {
      close();
      throw e;
    }
  }

  private <T extends AutoCloseable> T open(T device) {
    opened.add(device);
    return device;
  }

  /** Runs the demo; see the class comment for the arguments. */
  public static void main(String[] args) {
    DemoLoop.main("DemoRobot", args, LAYOUT, DemoRobot::new);
  }

  @Override
  public void start(double driveSeconds) {
    for (OrvexQuad quad : quads) {
      printController("Four-channel", quad.getDeviceNumber(), quad::getFirmwareVersion,
          quad::getHardwareVersion, quad::getSerialNumber);
    }
    printController("Single-channel", arm.getDeviceNumber(), arm::getFirmwareVersion,
        arm::getHardwareVersion, arm::getSerialNumber);
    System.out.printf(Locale.ROOT, "Driving for %.1f s in a 20 ms loop: on each four-channel"
        + " controller m0 drive, m1 half drive, m2 reversed drive, m3 intake at 0.3 (the second"
        + " controller mirrored), arm on the single-channel controller%n", driveSeconds);
    System.out.println("Every cycle reads every value and its age at once; every 0.5 s the values"
        + " as read, and in brackets the age of the oldest (speeds without sign)");
  }

  /**
   * Prints a controller's texts. Each is asked for from its first read on: they come within a
   * round of polls.
   */
  private static void printController(String model, int number, Supplier<String> firmware,
      Supplier<String> hardware, Supplier<String> serial) {
    System.out.printf(Locale.ROOT, "%s controller %d: %s | %s | serial %s%n", model, number,
        awaited(firmware), awaited(hardware), awaited(serial));
  }

  private static String awaited(Supplier<String> text) {
    long end = System.nanoTime() + TEXT_WAIT_NANOS;
    String value = text.get();
    while (value.isEmpty() && System.nanoTime() < end) {
      sleepBriefly();
      value = text.get();
    }
    return value.isEmpty() ? "(no reply)" : value;
  }

  private static void sleepBriefly() {
    try {
      Thread.sleep(10);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  @Override
  public void cycle(long cycle, Profile.Outputs outputs) {
    for (int q = 0; q < quads.length; q++) {
      double side = q % 2 == 0 ? 1.0 : -1.0;
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        quads[q].setSpeed(channel, side * outputs.quad()[channel]);
      }
    }
    arm.setSpeed(outputs.small());
    long start = System.nanoTime();
    for (int q = 0; q < quads.length; q++) {
      readQuad(quads[q], quadReads[q]);
    }
    armAmps.clear();
    armAmps.set(0, arm.getCurrentAmps(), arm.getState(OrvexSmall.Signal.CURRENT_AMPS),
        arm.getAgeSeconds(OrvexSmall.Signal.CURRENT_AMPS));
    armRevolutions.clear();
    armRevolutions.set(0, arm.getEncoderDistance(), arm.getState(OrvexSmall.Signal.ENCODER_DISTANCE),
        arm.getAgeSeconds(OrvexSmall.Signal.ENCODER_DISTANCE));
    volts.clear();
    for (int input = 0; input < VenliBoard.INPUTS; input++) {
      volts.set(input, board.getVolts(input), board.getState(VenliBoard.Signal.VOLTS, input),
          board.getAgeSeconds(VenliBoard.Signal.VOLTS, input));
    }
    if (cycles < readNanos.length) {
      readNanos[cycles++] = System.nanoTime() - start;
    }
  }

  private static void readQuad(OrvexQuad quad, QuadRead read) {
    read.rpm.clear();
    read.amps.clear();
    read.revolutions.clear();
    for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
      read.rpm.set(channel, quad.getSpeedRpm(channel),
          quad.getState(OrvexQuad.Signal.SPEED_RPM, channel),
          quad.getAgeSeconds(OrvexQuad.Signal.SPEED_RPM, channel));
      read.amps.set(channel, quad.getCurrentAmps(channel),
          quad.getState(OrvexQuad.Signal.CURRENT_AMPS, channel),
          quad.getAgeSeconds(OrvexQuad.Signal.CURRENT_AMPS, channel));
      read.revolutions.set(channel, quad.getEncoderDistance(channel),
          quad.getState(OrvexQuad.Signal.ENCODER_DISTANCE, channel),
          quad.getAgeSeconds(OrvexQuad.Signal.ENCODER_DISTANCE, channel));
    }
    read.celsius.clear();
    read.celsius.set(0, quad.getTemperatureCelsius(),
        quad.getState(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 0),
        quad.getAgeSeconds(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 0));
  }

  @Override
  public double rowSeconds() {
    return ROW_SECONDS;
  }

  @Override
  public void printHeader() {}

  @Override
  public void printRow(double seconds, Profile.Outputs outputs) {
    System.out.printf(Locale.ROOT, "%6.2f s  drive %5.2f%n", seconds, outputs.drive());
    for (int q = 0; q < quads.length; q++) {
      QuadRead read = quadReads[q];
      System.out.printf(Locale.ROOT, "    quad %-3d %s  %s  %s  %s%n", quads[q].getDeviceNumber(),
          read.rpm.format("rpm", 6, 0), read.amps.format("A", 6, 1),
          read.revolutions.format("rev", 7, 1), read.celsius.format("C", 6, 1));
    }
    System.out.printf(Locale.ROOT, "    small %-2d %s  %s%n", arm.getDeviceNumber(),
        armAmps.format("A", 6, 1), armRevolutions.format("rev", 7, 2));
    System.out.printf(Locale.ROOT, "    board    %s%n", volts.format("V", 7, 3));
  }

  @Override
  public void finish() {
    int values = quads.length * (3 * OrvexQuad.CHANNELS + 1) + 2 + VenliBoard.INPUTS;
    long[] sorted = Arrays.copyOf(readNanos, cycles);
    Arrays.sort(sorted);
    System.out.printf(Locale.ROOT, "Reads: %d values with their states and ages each cycle, in"
        + " %.3f ms a cycle (median; longest %.3f ms, while the first cycles ran before the"
        + " compiler) over %d cycles%n", values, sorted[cycles / 2] / 1e6,
        sorted[cycles - 1] / 1e6, cycles);
  }

  @Override
  public void close() {
    for (AutoCloseable device : opened) {
      try {
        device.close();
      } catch (Exception e) {
        throw new IllegalStateException(e);
      }
    }
    opened.clear();
  }
}
