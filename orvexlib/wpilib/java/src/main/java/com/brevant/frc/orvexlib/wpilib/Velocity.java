package com.brevant.frc.orvexlib.wpilib;

/**
 * A channel's signed velocity from its successive encoder counts over their receive times, in
 * ticks per second: each new count (a later receive time) gives the velocity since the one
 * before. A reset forgets the last count, and counts received before it, which may predate it.
 */
final class Velocity {
  private static final double MICROS_PER_SECOND = 1e6;

  private boolean based;
  private long lastTicks;
  private long lastMicros;
  private long notBeforeMicros;
  private double ticksPerSecond;
  private long velocityMicros;

  /** Takes a count received at {@code micros}; one seen already, or of before a reset, is left. */
  synchronized void update(long ticks, long micros) {
    if (micros <= notBeforeMicros || (based && micros <= lastMicros)) {
      return;
    }
    if (based) {
      ticksPerSecond = (ticks - lastTicks) * MICROS_PER_SECOND / (micros - lastMicros);
      velocityMicros = micros;
    }
    based = true;
    lastTicks = ticks;
    lastMicros = micros;
  }

  /** Starts again from the counts received after {@code micros}, at 0. */
  synchronized void reset(long micros) {
    based = false;
    ticksPerSecond = 0;
    velocityMicros = 0;
    notBeforeMicros = micros;
  }

  synchronized double ticksPerSecond() {
    return ticksPerSecond;
  }

  /** The receive time of the later count of the velocity; 0 before two counts. */
  synchronized long receivedMicros() {
    return velocityMicros;
  }
}
