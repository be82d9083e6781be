package com.brevant.frc.demo;

import com.brevant.frc.orvexlib.ReadingState;
import java.util.Locale;

/**
 * A few values the loop read together (a controller's four speeds, say), with the age of the
 * oldest and the worst state among them: what a row of the demo shows of them. Filled anew each
 * cycle without allocating.
 */
final class ReadGroup {
  private final double[] values;
  private double oldestSeconds;
  private ReadingState worst = ReadingState.FRESH;

  ReadGroup(int size) {
    values = new double[size];
  }

  /** Starts a new cycle's reads. */
  void clear() {
    oldestSeconds = 0;
    worst = ReadingState.FRESH;
  }

  /** One value as read, its state and age in seconds. */
  void set(int index, double value, ReadingState state, double ageSeconds) {
    values[index] = value;
    oldestSeconds = Math.max(oldestSeconds, ageSeconds);
    if (rank(state) > rank(worst)) {
      worst = state;
    }
  }

  // Fresh before stale before never received.
  private static int rank(ReadingState state) {
    return state == ReadingState.FRESH ? 0 : state == ReadingState.STALE ? 1 : 2;
  }

  /**
   * The values after their unit, each {@code width} wide with {@code decimals}, then the age of
   * the oldest in brackets: "[ 12 ms]", or "[stale 310 ms]", or "[never]" if one never came.
   */
  String format(String unit, int width, int decimals) {
    StringBuilder text = new StringBuilder(unit);
    for (double value : values) {
      text.append(String.format(Locale.ROOT, "%" + width + "." + decimals + "f", value));
    }
    switch (worst) {
      case NEVER_RECEIVED -> text.append(" [never]");
      case STALE -> text.append(String.format(Locale.ROOT, " [stale %.0f ms]",
          oldestSeconds * 1000));
      default -> text.append(String.format(Locale.ROOT, " [%3.0f ms]", oldestSeconds * 1000));
    }
    return text.toString();
  }
}
