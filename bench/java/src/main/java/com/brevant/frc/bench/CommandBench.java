package com.brevant.frc.bench;

import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallJNI;
import java.util.Arrays;

/**
 * What a motor command costs a Java control loop: each model's set-motor-speed through
 * libOrvexDriver.so beside a native method of the same signature that does nothing, and one that
 * only sends a fixed frame to the platform (all that the protocol asks), on the simulated platform
 * with its recording off (or, run by orvex_bench_java --empty-send, with an empty platform
 * send preloaded in its place). Batches of calls of all of them alternate, so that the machine's state
 * falls on all alike; the median batch counts.
 */
public final class CommandBench {
  private static final int CALLS_PER_BATCH = 1_000_000;
  private static final int WARM_UP_ROUNDS = 5; // until the loops are compiled
  private static final int ROUNDS = 21;
  private static final double TARGET_RATIO = 1.5;
  private static final double[] SPEEDS = {0.5, -0.25, 0.0, 1.0};

  private static long quad;
  private static long small;

  private CommandBench() {}

  private interface Batch {
    void run(int calls);
  }

  private static void quadCommand(int calls) {
    for (int i = 0; i < calls; i++) {
      OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void quadEmpty(int calls) {
    for (int i = 0; i < calls; i++) {
      EmptyNatives.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void quadSendOnly(int calls) {
    for (int i = 0; i < calls; i++) {
      SendOnlyNatives.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void smallSendOnly(int calls) {
    for (int i = 0; i < calls; i++) {
      SendOnlyNatives.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  private static void smallCommand(int calls) {
    for (int i = 0; i < calls; i++) {
      OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  private static void smallEmpty(int calls) {
    for (int i = 0; i < calls; i++) {
      EmptyNatives.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  private static double nanosecondsPerCall(Batch batch) {
    final long start = System.nanoTime();
    batch.run(CALLS_PER_BATCH);
    return (double) (System.nanoTime() - start) / CALLS_PER_BATCH;
  }

  private static double median(double[] values) {
    final double[] sorted = values.clone();
    Arrays.sort(sorted);
    final int middle = sorted.length / 2;
    return sorted.length % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  public static void main(String[] args) {
    System.loadLibrary("OrvexBenchNatives");
    SimulatedPlatform.setRecording(false);
    // One controller of each model is open, so their heartbeats share the bus as on the robot.
    quad = OrvexQuadJNI.c_OrvexQuad_create(1, 15000, false, 0);
    small = OrvexSmallJNI.c_OrvexSmall_create(2, 15000, false);

    final String[] models = {"Quad", "Small"};
    final Batch[][] batches = { // per model: the driver's command, empty, send only
      {CommandBench::quadCommand, CommandBench::quadEmpty, CommandBench::quadSendOnly},
      {CommandBench::smallCommand, CommandBench::smallEmpty, CommandBench::smallSendOnly},
    };
    final double[][][] samples = new double[models.length][3][ROUNDS];
    for (int round = -WARM_UP_ROUNDS; round < ROUNDS; round++) {
      for (int m = 0; m < models.length; m++) {
        for (int b = 0; b < 3; b++) {
          final double took = nanosecondsPerCall(batches[m][b]);
          if (round >= 0) {
            samples[m][b][round] = took;
          }
        }
      }
    }

    System.out.printf("%n== Command cost through JNI, %s (median of %d batches of %d calls)%n",
        System.getProperty("orvex.bench.platform", "simulated platform"), ROUNDS,
        CALLS_PER_BATCH);
    row("figure", "measured", "target", "");
    for (int m = 0; m < models.length; m++) {
      final double command = median(samples[m][0]);
      final double empty = median(samples[m][1]);
      final double sendOnly = median(samples[m][2]);
      final double ratio = command / empty;
      row("c_Orvex" + models[m] + "_setMotorSpeed", ns(command), "-", "");
      row("  empty native, same signature", ns(empty), "-", "");
      row("  ratio", String.format("%.2fx", ratio), String.format("<= %.1fx", TARGET_RATIO),
          ratio <= TARGET_RATIO ? "met" : "MISSED");
      row("  native that only sends the frame", ns(sendOnly), "-", "");
      row("  library's own share (command - send only)", ns(command - sendOnly), "-", "");
    }
  }

  private static String ns(double nanoseconds) {
    return String.format("%.1f ns", nanoseconds);
  }

  private static void row(String figure, String value, String target, String verdict) {
    System.out.printf("%-44s  %10s  %-8s  %s%n", figure, value, target, verdict);
  }
}
