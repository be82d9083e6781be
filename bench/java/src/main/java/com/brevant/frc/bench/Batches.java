package com.brevant.frc.bench;

import java.util.Arrays;

/**
 * How the Java benchmarks time their calls: batches of calls of several kinds alternate, round
 * after round, so that the machine's state falls on all alike; the first rounds warm up (until
 * the loops are compiled) and the median batch of the others counts. And the table they print.
 */
final class Batches {
  static final int CALLS_PER_BATCH = 1_000_000;
  private static final int WARM_UP_ROUNDS = 5;
  static final int ROUNDS = 21;

  private Batches() {}

  /** A batch: makes this many calls. */
  interface Batch {
    void run(int calls);
  }

  /** The median nanoseconds per call of each batch. */
  static double[] medians(Batch... batches) {
    final double[][] samples = new double[batches.length][ROUNDS];
    for (int round = -WARM_UP_ROUNDS; round < ROUNDS; round++) {
      for (int b = 0; b < batches.length; b++) {
        final long start = System.nanoTime();
        batches[b].run(CALLS_PER_BATCH);
        final double took = (double) (System.nanoTime() - start) / CALLS_PER_BATCH;
        if (round >= 0) {
          samples[b][round] = took;
        }
      }
    }
    final double[] medians = new double[batches.length];
    for (int b = 0; b < batches.length; b++) {
      medians[b] = median(samples[b]);
    }
    return medians;
  }

  private static double median(double[] values) {
    final double[] sorted = values.clone();
    Arrays.sort(sorted);
    final int middle = sorted.length / 2;
    return sorted.length % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  static String ns(double nanoseconds) {
    return String.format("%.1f ns", nanoseconds);
  }

  static void row(String figure, String value, String target, String verdict) {
    System.out.printf("%-44s  %10s  %-8s  %s%n", figure, value, target, verdict);
  }

  /** A ratio's row, with its target and whether it was met. */
  static void ratioRow(String figure, double ratio, double target) {
    row(figure, String.format("%.2fx", ratio), String.format("<= %.1fx", target),
        ratio <= target ? "met" : "MISSED");
  }
}
