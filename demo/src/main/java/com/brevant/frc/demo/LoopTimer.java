package com.brevant.frc.demo;

import java.util.Locale;
import java.util.concurrent.locks.LockSupport;

/**
 * A fixed-period loop in the manner of a timed robot: each cycle starts one period after the
 * last one was due; a cycle that starts more than a period late starts the schedule afresh
 * rather than running several cycles back to back. Records the periods achieved.
 */
final class LoopTimer {
  private final long periodNanos;
  private final long startNanos = System.nanoTime();
  private long dueNanos = startNanos;
  private long lastStartNanos = -1;
  private long cycles;
  private long shortest = Long.MAX_VALUE;
  private long longest;
  private long total;

  LoopTimer(long periodNanos) {
    this.periodNanos = periodNanos;
  }

  /** Waits for the next cycle; returns the seconds since the loop began. */
  double nextCycle() {
    dueNanos += periodNanos;
    long now;
    while ((now = System.nanoTime()) < dueNanos) {
      LockSupport.parkNanos(dueNanos - now);
    }
    if (now - dueNanos > periodNanos) {
      dueNanos = now;
    }
    if (lastStartNanos >= 0) {
      long period = now - lastStartNanos;
      shortest = Math.min(shortest, period);
      longest = Math.max(longest, period);
      total += period;
      cycles++;
    }
    lastStartNanos = now;
    return (now - startNanos) / 1e9;
  }

  /** The periods achieved so far, in milliseconds: mean, shortest, longest. */
  String summary() {
    if (cycles == 0) {
      return "no full cycle";
    }
    return String.format(Locale.ROOT, "%.2f ms on average (%.2f to %.2f ms) over %d cycles",
        total / 1e6 / cycles, shortest / 1e6, longest / 1e6, cycles);
  }
}
