package com.brevant.frc.demo;

import com.brevant.frc.jni.OrvexQuadEncoderJNI;
import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallJNI;
import com.brevant.frc.jni.VenliJNI;
import java.util.Locale;

/**
 * The classic demo: the robot program of {@link DemoRobot} written with the driver's classes
 * (com.brevant.frc.jni): one four-channel controller, one single-channel controller and the
 * sensor board. The driver's queries wait for their replies, so they run on threads of their own
 * ({@link ClassicTelemetry}) and the loop reads one sensor input per cycle.
 *
 * <p>Usage: {@code ClassicDemoRobot [--duration SECONDS] [--trace FILE]} (see {@link DemoLoop}).
 */
public final class ClassicDemoRobot implements DemoLoop.Robot {
  private static final DemoWorld.Layout LAYOUT = new DemoWorld.Layout(new int[] {1}, 2);
  private static final double ROW_SECONDS = 0.25;
  private static final int FREQUENCY_HZ = 1000;
  // The board's converter reads +-2.048 V at the driver's gain; this reference gives volts.
  private static final float SENSOR_REFERENCE_VOLTS = 2.048f;
  private static final int SENSOR_INPUTS = 4;
  private static final int QUAD_CHANNELS = 4;
  // The encoders count 2048 ticks per motor revolution: distances in revolutions.
  private static final double REVOLUTIONS_PER_TICK = 1.0 / 2048;

  private final long quad;
  private final long small;
  private final double[] revolutions = new double[QUAD_CHANNELS];
  private final double[] volts = new double[SENSOR_INPUTS];
  private ClassicTelemetry telemetry;

  private ClassicDemoRobot() {
    quad = OrvexQuadJNI.c_OrvexQuad_create(LAYOUT.quads()[0], FREQUENCY_HZ, false, 0);
    for (int motor = 1; motor < QUAD_CHANNELS; motor++) {
      OrvexQuadJNI.c_OrvexQuad_configureMotor(quad, FREQUENCY_HZ, motor);
    }
    small = OrvexSmallJNI.c_OrvexSmall_create(LAYOUT.small(), FREQUENCY_HZ, false);
    boolean sensor = VenliJNI.c_initializeI2C(SENSOR_REFERENCE_VOLTS);
    if (quad == 0 || small == 0 || !sensor) {
      throw new IllegalStateException("the driver returned no handle");
    }
  }

  /** Runs the classic demo; see the class comment for the arguments. */
  public static void main(String[] args) {
    DemoLoop.main("ClassicDemoRobot", args, LAYOUT, ClassicDemoRobot::new);
  }

  @Override
  public void start(double driveSeconds) {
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
    System.out.printf(Locale.ROOT, "Driving for %.1f s in a 20 ms loop: m0 drive, m1 half drive,"
        + " m2 reversed drive, m3 intake at 0.3, arm on the single-channel controller%n",
        driveSeconds);
    System.out.println("Every 0.25 s a row of what the driver reads back (speeds as the"
        + " controller reports them, without sign); the queries run on their own threads");
    telemetry = new ClassicTelemetry(quad, small, REVOLUTIONS_PER_TICK);
  }

  // The frequency reply carries only the low byte of the configured frequency.
  private static void printController(String model, int id, int frequencyByte, String firmware,
      String hardware, String serial) {
    System.out.printf(Locale.ROOT, "%s controller: device number %d, frequency (low byte) %d%n"
        + "  %s | %s | serial %s%n", model, id, frequencyByte, firmware, hardware, serial);
  }

  @Override
  public void cycle(long cycle, Profile.Outputs outputs) {
    for (int motor = 0; motor < QUAD_CHANNELS; motor++) {
      OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, motor, outputs.quad()[motor]);
      revolutions[motor] = OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(quad,
          motor, REVOLUTIONS_PER_TICK, 0, 0);
    }
    OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(small, outputs.small());
    // One input per cycle: each conversion waits about a millisecond.
    int input = (int) (cycle % SENSOR_INPUTS);
    volts[input] = VenliJNI.c_getVoltage(input);
  }

  @Override
  public double rowSeconds() {
    return ROW_SECONDS;
  }

  @Override
  public void printHeader() {
    for (String line : ClassicTable.header()) {
      System.out.println(line);
    }
  }

  @Override
  public void printRow(double seconds, Profile.Outputs outputs) {
    System.out.println(ClassicTable.row(seconds, outputs.drive(), telemetry.quad(), revolutions,
        telemetry.small(), volts));
  }

  @Override
  public void finish() {}

  @Override
  public void close() {
    if (telemetry != null) {
      telemetry.stop();
    }
    OrvexQuadJNI.c_OrvexQuad_destroy(quad);
    OrvexSmallJNI.c_OrvexSmall_destroy(small);
    VenliJNI.c_closeI2C();
  }
}
