package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.fail;

import java.util.function.BooleanSupplier;

/** Waiting for what other threads (heartbeats, the simulated bus) bring about. */
final class Poll {
  private Poll() {}

  /** Waits until {@code condition} holds; fails after {@code timeoutMs}. Returns the ms waited. */
  static double until(String what, long timeoutMs, BooleanSupplier condition) {
    long start = System.nanoTime();
    while (!condition.getAsBoolean()) {
      if (System.nanoTime() - start > timeoutMs * 1_000_000L) {
        fail("no " + what + " within " + timeoutMs + " ms");
      }
      sleep(1);
    }
    return (System.nanoTime() - start) / 1e6;
  }

  static void sleep(long ms) {
    try {
      Thread.sleep(ms);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      throw new IllegalStateException(e);
    }
  }
}
