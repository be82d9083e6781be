package com.brevant.frc.bench;

import com.brevant.frc.orvexlib.OrvexQuad;
import com.brevant.frc.orvexlib.ReadingState;
import com.brevant.frc.sim.OrvexQuadSim;
import java.lang.management.ManagementFactory;

/**
 * What a read and a command of the device API cost a Java control loop, each beside a native
 * method of the same shape that does nothing (and the command beside one that only sends the
 * frame): a four-channel controller's current (a value read), its speed's state (a state read)
 * and a speed command, with a simulated controller answering the polls, so the bus thread
 * writes the readings while they are read. Then what each allocates: the value and state
 * getters and the command none, the reading object its own.
 */
public final class OrvexLibBench {
  private static final double READ_TARGET_RATIO = 2.0;
  private static final double[] SPEEDS = {0.5, -0.25, 0.0, 1.0};
  private static final int HANDLE = 1;

  private static OrvexQuad quad;
  // Where the loops leave what they read, so that the compiler keeps the reads.
  private static volatile double sink;

  private OrvexLibBench() {}

  private static void read(int calls) {
    double sum = 0;
    for (int i = 0; i < calls; i++) {
      sum += quad.getCurrentAmps(i & 3);
    }
    sink = sum;
  }

  private static void emptyRead(int calls) {
    double sum = 0;
    for (int i = 0; i < calls; i++) {
      sum += OrvexLibEmptyNatives.readValue(HANDLE, 1, i & 3);
    }
    sink = sum;
  }

  private static void state(int calls) {
    int fresh = 0;
    for (int i = 0; i < calls; i++) {
      fresh += quad.getState(OrvexQuad.Signal.SPEED_RPM, i & 3) == ReadingState.FRESH ? 1 : 0;
    }
    sink = fresh;
  }

  private static void emptyState(int calls) {
    int fresh = 0;
    for (int i = 0; i < calls; i++) {
      fresh += OrvexLibEmptyNatives.readState(HANDLE, 2, i & 3) == 1 ? 1 : 0;
    }
    sink = fresh;
  }

  private static void command(int calls) {
    for (int i = 0; i < calls; i++) {
      quad.setSpeed(1, SPEEDS[i & 3]);
    }
  }

  private static void emptyCommand(int calls) {
    int failed = 0;
    for (int i = 0; i < calls; i++) {
      failed |= OrvexLibEmptyNatives.setSpeed(HANDLE, 1, SPEEDS[i & 3]);
    }
    sink = failed;
  }

  private static void sendOnly(int calls) {
    int failed = 0;
    for (int i = 0; i < calls; i++) {
      failed |= OrvexLibSendOnlyNatives.setSpeed(HANDLE, 1, SPEEDS[i & 3]);
    }
    sink = failed;
  }

  private static void readingObject(int calls) {
    double sum = 0;
    for (int i = 0; i < calls; i++) {
      sum += quad.read(OrvexQuad.Signal.CURRENT_AMPS, i & 3).value();
    }
    sink = sum;
  }

  /** The bytes the calling thread allocates over a batch, per call. */
  private static double bytesPerCall(Batches.Batch batch) {
    com.sun.management.ThreadMXBean threads =
        (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();
    long before = threads.getCurrentThreadAllocatedBytes();
    batch.run(Batches.CALLS_PER_BATCH);
    long after = threads.getCurrentThreadAllocatedBytes();
    return (double) (after - before) / Batches.CALLS_PER_BATCH;
  }

  public static void main(String[] args) {
    System.loadLibrary("OrvexBenchNatives");
    SimulatedPlatform.setRecording(false);
    OrvexQuadSim simulated = new OrvexQuadSim(1);
    quad = new OrvexQuad(1);
    // Replies flow before the batches start (none with --empty-send: the waits end early).
    for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
      quad.waitForUpdate(OrvexQuad.Signal.CURRENT_AMPS, channel, 0.25);
      quad.waitForUpdate(OrvexQuad.Signal.SPEED_RPM, channel, 0.25);
    }
    final double[] medians = Batches.medians(OrvexLibBench::read, OrvexLibBench::emptyRead,
        OrvexLibBench::state, OrvexLibBench::emptyState, OrvexLibBench::command,
        OrvexLibBench::emptyCommand, OrvexLibBench::sendOnly);

    System.out.printf("%n== Device API from Java, %s (median of %d batches of %d calls)%n",
        System.getProperty("orvex.bench.platform", "simulated platform"), Batches.ROUNDS,
        Batches.CALLS_PER_BATCH);
    Batches.row("figure", "measured", "target", "");
    Batches.row("OrvexQuad.getCurrentAmps (a value read)", Batches.ns(medians[0]), "-", "");
    Batches.row("  empty native, same shape", Batches.ns(medians[1]), "-", "");
    Batches.ratioRow("  ratio", medians[0] / medians[1], READ_TARGET_RATIO);
    Batches.row("OrvexQuad.getState (a state read)", Batches.ns(medians[2]), "-", "");
    Batches.row("  empty native, same shape", Batches.ns(medians[3]), "-", "");
    Batches.ratioRow("  ratio", medians[2] / medians[3], READ_TARGET_RATIO);
    Batches.row("OrvexQuad.setSpeed (a command)", Batches.ns(medians[4]), "-", "");
    Batches.row("  empty native, same shape", Batches.ns(medians[5]), "-", "");
    Batches.row("  native that only sends the frame", Batches.ns(medians[6]), "-", "");
    Batches.row("  library's own share (command - send only)", Batches.ns(medians[4] - medians[6]),
        "-", "");

    System.out.printf("%n== Allocated by the calling thread, bytes per call (over %d calls)%n",
        Batches.CALLS_PER_BATCH);
    Batches.row("figure", "measured", "target", "");
    allocationRow("OrvexQuad.getCurrentAmps", bytesPerCall(OrvexLibBench::read));
    allocationRow("OrvexQuad.getState", bytesPerCall(OrvexLibBench::state));
    allocationRow("OrvexQuad.setSpeed", bytesPerCall(OrvexLibBench::command));
    Batches.row("OrvexQuad.read (a Reading object)",
        String.format("%.1f B", bytesPerCall(OrvexLibBench::readingObject)), "-", "");
    quad.close();
    simulated.close();
  }

  private static void allocationRow(String figure, double bytes) {
    Batches.row(figure, String.format("%.1f B", bytes), "0 B", bytes == 0 ? "met" : "MISSED");
  }
}
