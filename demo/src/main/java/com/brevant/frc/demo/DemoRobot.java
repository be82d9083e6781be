package com.brevant.frc.demo;

import com.brevant.frc.jni.OrvexQuadEncoderJNI;
import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallJNI;
import com.brevant.frc.jni.VenliJNI;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import java.util.stream.Stream;

/**
 * The demo: a robot program on the simulated platform. It places a four-channel controller, a
 * single-channel controller and the sensor board on the simulated platform, then opens them
 * through the driver as robot code would, enables the robot, drives the motors through a short
 * profile in a 20 ms loop while printing what the driver reads back, and finally disables the
 * robot and shows the controllers' watchdog stopping the motors. Every frame on the simulated
 * CAN bus goes to a trace file.
 *
 * <p>Usage: {@code DemoRobot [--duration SECONDS] [--trace FILE]}: how long the robot drives
 * (default 8 s; the disabled part adds about 1.5 s) and where the CAN trace goes (default
 * can-trace.log). Exit status 0 when the motors moved while the robot was enabled and the
 * watchdog stopped them after it was disabled, 1 on a failure (motors that never moved
 * included), 2 on wrong arguments.
 */
public final class DemoRobot {
  private static final long PERIOD_NANOS = 20_000_000L;
  private static final double ROW_SECONDS = 0.25;
  private static final double DISABLED_SECONDS = 1.5;
  private static final double WATCHDOG_WAIT_SECONDS = 5.0;
  private static final int FREQUENCY_HZ = 1000;
  // The board's converter reads +-2.048 V at the driver's gain; this reference gives volts.
  private static final float SENSOR_REFERENCE_VOLTS = 2.048f;
  private static final int SENSOR_INPUTS = 4;
  private static final int QUAD_CHANNELS = 4;
  // The encoders count 2048 ticks per motor revolution: distances in revolutions.
  private static final double REVOLUTIONS_PER_TICK = 1.0 / 2048;

  private final double driveSeconds;
  private final String tracePath;

  private DemoRobot(double driveSeconds, String tracePath) {
    this.driveSeconds = driveSeconds;
    this.tracePath = tracePath;
  }

  /** Runs the demo; see the class comment for the arguments. */
  public static void main(String[] args) throws InterruptedException {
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
      System.err.println("usage: DemoRobot [--duration SECONDS (0.5-60)] [--trace FILE]");
      System.exit(2);
    }
    System.exit(new DemoRobot(seconds, trace).run() ? 0 : 1);
  }

  private static double parseSeconds(String text) {
    try {
      double seconds = Double.parseDouble(text);
      return seconds >= 0.5 && seconds <= 60.0 ? seconds : Double.NaN;
    } catch (NumberFormatException e) {
      return Double.NaN;
    }
  }

  private boolean run() throws InterruptedException {
    try (DemoWorld world = new DemoWorld()) {
      Path trace = Path.of(tracePath).toAbsolutePath();
      if (!world.startCanTrace(trace.toString())) {
        System.out.println("Cannot write the CAN trace to " + trace);
        return false;
      }
      boolean stopped = robotProgram(world);
      world.stopCanTrace();
      System.out.printf(Locale.ROOT, "CAN trace: %d frames in %s%n", lines(trace), trace);
      System.out.println("  (candump log format; sim/devices/dbc/orvex.dbc decodes the frames of the"
          + " four-channel controller, device number 1)");
      return stopped;
    }
  }

  /**
   * What robot code does: it reaches the devices through the driver only. The world here stands
   * for what is outside the program: the driver station's enable switch and the physics, stepped
   * once a cycle as a simulation's periodic call would be.
   */
  private boolean robotProgram(DemoWorld world) throws InterruptedException {
    long quad = OrvexQuadJNI.c_OrvexQuad_create(DemoWorld.QUAD_DEVICE, FREQUENCY_HZ, false, 0);
    for (int motor = 1; motor < QUAD_CHANNELS; motor++) {
      OrvexQuadJNI.c_OrvexQuad_configureMotor(quad, FREQUENCY_HZ, motor);
    }
    long small = OrvexSmallJNI.c_OrvexSmall_create(DemoWorld.SMALL_DEVICE, FREQUENCY_HZ, false);
    boolean sensor = VenliJNI.c_initializeI2C(SENSOR_REFERENCE_VOLTS);
    if (quad == 0 || small == 0 || !sensor) {
      System.out.println("Opening the devices failed");
      return false;
    }
    printInformation(quad, small);
    System.out.printf(Locale.ROOT, "Driving for %.1f s in a 20 ms loop: m0 drive, m1 half drive,"
        + " m2 reversed drive, m3 intake at 0.3, arm on the single-channel controller%n",
        driveSeconds);
    System.out.println("Every 0.25 s a row of what the driver reads back (speeds as the"
        + " controller reports them, without sign); the queries run on their own threads");
    world.setEnabled(true);
    System.out.println("-- robot enabled");
    Telemetry telemetry = new Telemetry(quad, small, REVOLUTIONS_PER_TICK);
    boolean stopped;
    try {
      stopped = loop(world, quad, small, telemetry);
    } finally {
      telemetry.stop();
    }
    OrvexQuadJNI.c_OrvexQuad_destroy(quad);
    OrvexSmallJNI.c_OrvexSmall_destroy(small);
    VenliJNI.c_closeI2C();
    return stopped;
  }

  private static void printInformation(long quad, long small) {
    printController("Four-channel", OrvexQuadJNI.c_OrvexQuad_getID(quad),
        OrvexQuadJNI.c_OrvexQuad_getFrequency(quad),
        OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(quad),
        OrvexQuadJNI.c_OrvexQuad_getHardwareVersion(quad),
        OrvexQuadJNI.c_OrvexQuad_getSerialNumber(quad));
    printController("Single-channel", OrvexSmallJNI.c_OrvexSmall_getID(small),
        OrvexSmallJNI.c_OrvexSmall_getFrequency(small),
        OrvexSmallJNI.c_OrvexSmall_getFirmwareVersion(small),
        OrvexSmallJNI.c_OrvexSmall_getHardwareVersion(small),
        OrvexSmallJNI.c_OrvexSmall_getSerialNumber(small));
  }

  // The frequency reply carries only the low byte of the configured frequency.
  private static void printController(String model, int id, int frequencyByte, String firmware,
      String hardware, String serial) {
    System.out.printf(Locale.ROOT, "%s controller: device number %d, frequency (low byte) %d%n"
        + "  %s | %s | serial %s%n", model, id, frequencyByte, firmware, hardware, serial);
  }

  /**
   * The 20 ms loop; true once the watchdog stopped the motors after disabling, false if they
   * never moved while the robot was enabled (a stop of motors that never ran proves nothing).
   */
  private boolean loop(DemoWorld world, long quad, long small, Telemetry telemetry) {
    for (String line : Table.header()) {
      System.out.println(line);
    }
    LoopTimer timer = new LoopTimer(PERIOD_NANOS);
    double[] revolutions = new double[QUAD_CHANNELS];
    double[] volts = new double[SENSOR_INPUTS];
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
      for (int motor = 0; motor < QUAD_CHANNELS; motor++) {
        OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, motor, outputs.quad()[motor]);
        revolutions[motor] = OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(quad,
            motor, REVOLUTIONS_PER_TICK, 0, 0);
      }
      OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(small, outputs.small());
      // One input per cycle: each conversion waits about a millisecond.
      int input = (int) (cycle % SENSOR_INPUTS);
      volts[input] = VenliJNI.c_getVoltage(input);
      if (now >= nextRow) {
        nextRow += ROW_SECONDS;
        System.out.println(Table.row(now, outputs.drive(), telemetry.quad(), revolutions,
            telemetry.small(), volts));
      }
      double disabledFor = now - disabledAt;  // NaN while enabled: no comparison holds
      if (!Double.isNaN(stoppedAt) && disabledFor >= DISABLED_SECONDS) {
        System.out.println("Loop period: wanted 20 ms, achieved " + timer.summary());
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
