import com.brevant.frc.orvexlib.OrvexQuad;
import com.brevant.frc.orvexlib.OrvexSmall;
import com.brevant.frc.orvexlib.ReadingState;
import com.brevant.frc.orvexlib.VenliBoard;
import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.OrvexSmallSim;
import com.brevant.frc.sim.RobotSim;
import com.brevant.frc.sim.VenliSim;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.locks.LockSupport;
import java.util.function.DoubleSupplier;

/**
 * A team's robot program in miniature, built from the published jars alone, on the simulated
 * devices: opens two four-channel controllers, a single-channel controller and the sensor board
 * through the device API, enables the robot and, every 20 ms for a few seconds, drives every
 * motor and reads every value, timing each read. After a warm-up no read may take longer than
 * 1 ms. A cycle whose reads never gave up the processor (the thread made no voluntary context
 * switch) but had one take longer, because the machine ran something else meanwhile, is
 * counted apart; a tenth of the cycles at most may be so. Then it disables the robot and waits for the watchdogs to stop every
 * motor. Prints one line per check; a failed check prints the figures, and the exit status is 1.
 */
public final class DriveOrvexLib {
  private static final long PERIOD_NANOS = 20_000_000L;
  // Reads in a row at the start: every getter is compiled by then, so that no read stops for
  // the compiler's queue in the measured loop.
  private static final int WARM_UP_READ_ROUNDS = 20_000;
  private static final double WARM_UP_SECONDS = 1.0;
  private static final double DRIVE_SECONDS = 4.0;
  private static final long READ_LIMIT_NANOS = 1_000_000L;
  private static final double BOARD_VOLTS = 1.25;
  private static final Path STATUS = Path.of("/proc/thread-self/status");
  private static final String VOLUNTARY = "voluntary_ctxt_switches:";

  private final OrvexQuad[] quads;
  private final OrvexSmall arm;
  private final VenliBoard board;
  private final List<DoubleSupplier> readings;
  private long slowestNanos;
  private long reads;
  private boolean failed;

  private DriveOrvexLib(OrvexQuad[] quads, OrvexSmall arm, VenliBoard board) {
    this.quads = quads;
    this.arm = arm;
    this.board = board;
    this.readings = readings(quads, arm, board);
  }

  public static void main(String[] args) {
    OrvexQuadSim[] quadSims = {new OrvexQuadSim(1), new OrvexQuadSim(2)};
    OrvexSmallSim armSim = new OrvexSmallSim(3);
    VenliSim boardSim = new VenliSim();
    boardSim.setVoltage(0, BOARD_VOLTS);
    boolean failed;
    try (OrvexQuad left = new OrvexQuad(1); OrvexQuad right = new OrvexQuad(2);
        OrvexSmall arm = new OrvexSmall(3); VenliBoard board = new VenliBoard(2.048)) {
      DriveOrvexLib robot = new DriveOrvexLib(new OrvexQuad[] {left, right}, arm, board);
      robot.run(quadSims, armSim);
      failed = robot.failed;
    }
    System.exit(failed ? 1 : 0);
  }

  private void run(OrvexQuadSim[] quadSims, OrvexSmallSim armSim) {
    RobotSim.setEnabled(true);
    for (int round = 0; round < WARM_UP_READ_ROUNDS; round++) {
      readAll();
      voluntarySwitches();
    }
    long start = System.nanoTime();
    long due = start;
    long preempted = 0;
    long cycles = 0;
    for (long now = start; now - start < (WARM_UP_SECONDS + DRIVE_SECONDS) * 1e9;
        now = System.nanoTime()) {
      boolean measured = now - start >= WARM_UP_SECONDS * 1e9;
      drive(0.5, 0.3);
      long switches = measured ? voluntarySwitches() : 0;
      long slowest = readAll();
      if (measured) {
        cycles++;
        reads += readings.size();
        // A read that waited for anything gave up the processor; one that never did was slow
        // only because the machine took the processor away.
        if (slowest > READ_LIMIT_NANOS && switches >= 0 && voluntarySwitches() == switches) {
          preempted++;
        } else {
          slowestNanos = Math.max(slowestNanos, slowest);
        }
      }
      due += PERIOD_NANOS;
      LockSupport.parkNanos(due - System.nanoTime());
    }
    report(String.format("read every value of 2 four-channel controllers, 1 single-channel"
        + " controller and the board every 20 ms for %.0f s", DRIVE_SECONDS), true, "");
    boolean moved = true;
    for (int q = 0; q < quads.length; q++) {
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        moved &= Math.abs(quadSims[q].getOutput(channel)) == 0.5
            && quads[q].getSpeedRpm(channel) > 1000
            && quads[q].getState(OrvexQuad.Signal.SPEED_RPM, channel) == ReadingState.FRESH
            && quads[q].getEncoderTicks(channel) != 0;
      }
    }
    moved &= armSim.getOutput() == 0.3 && arm.getEncoderTicks() > 0
        && Math.abs(board.getVolts(0) - BOARD_VOLTS) < 0.002;
    report("enabled: every motor turns, the readings follow", moved, String.format(
        "quad 1 channel 0 output %.2f, %.0f rpm; arm output %.2f, %d ticks; input 0 %.3f V",
        quadSims[0].getOutput(0), quads[0].getSpeedRpm(0), armSim.getOutput(),
        arm.getEncoderTicks(), board.getVolts(0)));
    report("no read took longer than 1 ms", slowestNanos <= READ_LIMIT_NANOS
        && preempted * 10 <= cycles, String.format("the slowest took %.4f ms; %d of %d cycles"
        + " had a read slow without waiting", slowestNanos / 1e6, preempted, cycles));
    System.out.printf("slowest read after the warm-up: %.4f ms of %d reads (%d cycles with a"
        + " read slow without waiting, left out)%n", slowestNanos / 1e6, reads, preempted);

    RobotSim.setEnabled(false);
    long disabled = System.nanoTime();
    boolean stopped = false;
    while (!stopped && System.nanoTime() - disabled < 3e9) {
      // Robot code goes on sending its commands; the controllers ignore them.
      drive(0.5, 0.3);
      readAll();
      stopped = quadSims[0].getOutput(0) == 0 && quadSims[1].getOutput(3) == 0
          && armSim.getOutput() == 0;
      LockSupport.parkNanos(PERIOD_NANOS);
    }
    report("disabled: the watchdogs stopped every motor", stopped,
        "outputs " + quadSims[0].getOutput(0) + ", " + quadSims[1].getOutput(3) + ", "
        + armSim.getOutput());
  }

  private void drive(double quadSpeed, double armSpeed) {
    for (OrvexQuad quad : quads) {
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        quad.setSpeed(channel, channel % 2 == 0 ? quadSpeed : -quadSpeed);
      }
    }
    arm.setSpeed(armSpeed);
  }

  /** Every value the robot reads, each as one getter call. */
  private static List<DoubleSupplier> readings(OrvexQuad[] quads, OrvexSmall arm,
      VenliBoard board) {
    List<DoubleSupplier> readings = new ArrayList<>();
    for (OrvexQuad quad : quads) {
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        final int c = channel;
        readings.add(() -> quad.getCurrentAmps(c));
        readings.add(() -> quad.getSpeedRpm(c));
        readings.add(() -> quad.getEncoderTicks(c));
        readings.add(() -> quad.getEncoderDistance(c));
      }
      readings.add(quad::getTemperatureCelsius);
    }
    readings.add(arm::getCurrentAmps);
    readings.add(arm::getEncoderTicks);
    readings.add(arm::getEncoderDistance);
    for (int input = 0; input < VenliBoard.INPUTS; input++) {
      final int i = input;
      readings.add(() -> board.getRaw(i));
      readings.add(() -> board.getVolts(i));
    }
    return readings;
  }

  /** Reads every value once; the nanoseconds of the slowest read. */
  private long readAll() {
    long slowest = 0;
    for (DoubleSupplier reading : readings) {
      long begin = System.nanoTime();
      reading.getAsDouble();
      slowest = Math.max(slowest, System.nanoTime() - begin);
    }
    return slowest;
  }

  /** How often this thread gave up the processor to wait (-1 where unknown). */
  private static long voluntarySwitches() {
    try {
      for (String line : Files.readAllLines(STATUS)) {
        if (line.startsWith(VOLUNTARY)) {
          return Long.parseLong(line.substring(VOLUNTARY.length()).trim());
        }
      }
    } catch (IOException | RuntimeException e) {
      // Unknown: every slow read counts.
    }
    return -1;
  }

  private void report(String what, boolean ok, String figures) {
    System.out.println(what + (ok ? "" : " FAILED: " + figures));
    failed |= !ok;
  }
}
