package com.brevant.frc.demo;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import java.util.function.Supplier;
import java.util.stream.Stream;

/**
 * What both demos share: their arguments, the simulated world with its CAN trace, and the 20 ms
 * loop of a timed robot, which enables the robot, drives the profile, disables the robot after
 * the driving time and waits for the controllers' watchdog to stop the motors, then reports the
 * loop period it achieved. The robot program itself (a {@link Robot}) opens the devices, sends
 * the commands, reads the devices and prints what it read.
 *
 * <p>Arguments: {@code [--duration SECONDS] [--trace FILE]}: how long the robot drives (default
 * 8 s; the disabled part adds about 1.5 s) and where the CAN trace goes (default
 * can-trace.log). Exit status 0 when the motors moved while the robot was enabled and the
 * watchdog stopped them after it was disabled, 1 on a failure (motors that never moved
 * included), 2 on wrong arguments.
 */
final class DemoLoop {
  /** A robot program: its devices, its commands and reads each cycle, what it prints. */
  interface Robot extends AutoCloseable {
    /** Prints what the devices say of themselves and what the drive will be. */
    void start(double driveSeconds);

    /** One cycle: sends the commands and reads the devices. */
    void cycle(long cycle, Profile.Outputs outputs);

    /** Seconds between the rows {@link #printRow} prints. */
    double rowSeconds();

    /** Prints the table's header, once before the first row. */
    void printHeader();

    /** Prints a row of what was read last. */
    void printRow(double seconds, Profile.Outputs outputs);

    /** Prints what the robot has to say once the motors stopped. */
    void finish();

    /** Closes the devices. */
    @Override
    void close();
  }

  private static final long PERIOD_NANOS = 20_000_000L;
  private static final double DISABLED_SECONDS = 1.5;
  private static final double WATCHDOG_WAIT_SECONDS = 5.0;

  private DemoLoop() {}

  /**
   * Runs a demo and exits: parses the arguments, places the world, opens the robot program of
   * {@code robot} and runs the loop.
   */
  static void main(String name, String[] args, DemoWorld.Layout layout, Supplier<Robot> robot) {
    double seconds = 8.0;
    String trace = "can-trace.log";
    for (int i = 0; i < args.length; i++) {
      boolean hasValue = i + 1 < args.length;
      if (args[i].equals("--duration") && hasValue) {
        seconds = parseSeconds(args[++i]);
      } else if (args[i].equals("--trace") && hasValue) {
        trace = args[++i];
      } else {
        seconds = Double.NaN;
        break;
      }
    }
    if (Double.isNaN(seconds)) {
      System.err.println("usage: " + name + " [--duration SECONDS (0.5-60)] [--trace FILE]");
      System.exit(2);
    }
    System.exit(run(layout, robot, seconds, trace) ? 0 : 1);
  }

  private static double parseSeconds(String text) {
    try {
      double seconds = Double.parseDouble(text);
      return seconds >= 0.5 && seconds <= 60.0 ? seconds : Double.NaN;
    } catch (NumberFormatException e) {
      return Double.NaN;
    }
  }

  private static boolean run(DemoWorld.Layout layout, Supplier<Robot> program, double driveSeconds,
      String tracePath) {
    try (DemoWorld world = new DemoWorld(layout)) {
      Path trace = Path.of(tracePath).toAbsolutePath();
      if (!world.startCanTrace(trace.toString())) {
        System.out.println("Cannot write the CAN trace to " + trace);
        return false;
      }
      boolean stopped;
      // Robot code reaches the devices through its library only. The world stands for what is
      // outside the program: the driver station's enable switch and the physics, stepped once
      // a cycle as a simulation's periodic call would be.
      try (Robot robot = program.get()) {
        robot.start(driveSeconds);
        world.setEnabled(true);
        System.out.println("-- robot enabled");
        stopped = loop(world, robot, driveSeconds);
      } catch (IllegalStateException | IllegalArgumentException e) {
        System.out.println("Opening the devices failed: " + e.getMessage());
        return false;
      }
      world.stopCanTrace();
      System.out.printf(Locale.ROOT, "CAN trace: %d frames in %s%n", lines(trace), trace);
      System.out.println("  (candump log format; protocol/orvex.dbc decodes the frames of the"
          + " four-channel controller, device number 1)");
      return stopped;
    }
  }

  /**
   * The 20 ms loop; true once the watchdog stopped the motors after disabling, false if they
   * never moved while the robot was enabled (a stop of motors that never ran proves nothing).
   */
  private static boolean loop(DemoWorld world, Robot robot, double driveSeconds) {
    robot.printHeader();
    LoopTimer timer = new LoopTimer(PERIOD_NANOS);
    double last = 0.0;
    double nextRow = 0.0;
    double disabledAt = Double.NaN;
    double stoppedAt = Double.NaN;
    boolean moved = false;
    Profile.Outputs outputs = Profile.at(0.0);
    for (long cycle = 0; ; cycle++) {
      double now = timer.nextCycle();
      world.simulationPeriodic(now - last);
      last = now;
      if (Double.isNaN(disabledAt)) {
        moved |= !world.motorsStopped();
      }
      if (Double.isNaN(disabledAt) && now >= driveSeconds) {
        if (!moved) {
          System.out.println("The motors never moved while the robot was enabled; heartbeats"
              + " active: " + world.heartbeatsActive());
          return false;
        }
        world.setEnabled(false);
        disabledAt = now;
        System.out.printf(Locale.ROOT, "-- robot disabled at %.2f s; the program goes on sending"
            + " its last commands%n", now);
      }
      if (Double.isNaN(disabledAt)) {
        outputs = Profile.at(now / driveSeconds);
      } else if (Double.isNaN(stoppedAt) && world.motorsStopped()) {
        stoppedAt = now;
        System.out.printf(Locale.ROOT, "-- watchdog: the controllers stopped their motors"
            + " %.0f ms after the robot was disabled (250 ms after the last active heartbeat)%n",
            (now - disabledAt) * 1000);
      }
      // Disabled, the program keeps sending its last commands: the controllers ignore them.
      robot.cycle(cycle, outputs);
      if (now >= nextRow) {
        nextRow += robot.rowSeconds();
        robot.printRow(now, outputs);
      }
      double disabledFor = now - disabledAt;  // NaN while enabled: no comparison holds
      if (!Double.isNaN(stoppedAt) && disabledFor >= DISABLED_SECONDS) {
        System.out.println("Loop period: wanted 20 ms, achieved " + timer.summary());
        robot.finish();
        return true;
      }
      if (disabledFor >= WATCHDOG_WAIT_SECONDS) {
        System.out.println("The watchdog did not stop the motors; heartbeats active: "
            + world.heartbeatsActive());
        return false;
      }
    }
  }

  private static long lines(Path file) {
    try (Stream<String> lines = Files.lines(file)) {
      return lines.count();
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }
}
