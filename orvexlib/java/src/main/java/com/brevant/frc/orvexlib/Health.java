package com.brevant.frc.orvexlib;

/**
 * A device's health at one moment: its state and the counts of what went wrong, an immutable
 * value. {@code getHealthState()} of a device gives the state alone without allocating.
 */
public final class Health {
  private final HealthState state;
  private final long changedMicros;
  private final int lastPlatformStatus;
  private final long misses;
  private final long rejects;
  private final long lateReplies;
  private final long sendFailures;

  Health(long[] fields) {
    this.state = HealthState.of((int) fields[OrvexLibJNI.HEALTH_STATE]);
    this.changedMicros = fields[OrvexLibJNI.HEALTH_CHANGED_MICROS];
    this.lastPlatformStatus = (int) fields[OrvexLibJNI.HEALTH_LAST_STATUS];
    this.misses = fields[OrvexLibJNI.HEALTH_MISSES];
    this.rejects = fields[OrvexLibJNI.HEALTH_REJECTS];
    this.lateReplies = fields[OrvexLibJNI.HEALTH_LATE_REPLIES];
    this.sendFailures = fields[OrvexLibJNI.HEALTH_SEND_FAILURES];
  }

  /**
   * The state.
   *
   * @return the state
   */
  public HealthState getState() {
    return state;
  }

  /**
   * When the state last changed.
   *
   * @return microseconds on the platform's clock ({@link OrvexLib#nowMicros})
   */
  public long getChangedMicros() {
    return changedMicros;
  }

  /**
   * The last failing status the platform gave (a send it did not make, a receive that reported a
   * failure); {@link OrvexLib#statusText} names it.
   *
   * @return the platform's status, 0 when none failed
   */
  public int getLastPlatformStatus() {
    return lastPlatformStatus;
  }

  /**
   * Exchanges whose reply did not come in time.
   *
   * @return the count since the open
   */
  public long getMisses() {
    return misses;
  }

  /**
   * Frames taken off the bus that were no reply.
   *
   * @return the count since the open
   */
  public long getRejects() {
    return rejects;
  }

  /**
   * Replies that came after their wait had ended (dropped).
   *
   * @return the count since the open
   */
  public long getLateReplies() {
    return lateReplies;
  }

  /**
   * Frames the platform did not send: heartbeats, requests and commands.
   *
   * @return the count since the open
   */
  public long getSendFailures() {
    return sendFailures;
  }

  @Override
  public String toString() {
    return OrvexLibJNI.healthText(state.ordinal()) + " (misses " + misses + ", rejects " + rejects
        + ", late replies " + lateReplies + ", send failures " + sendFailures
        + (lastPlatformStatus != 0 ? ", last platform status " + lastPlatformStatus + ": "
            + OrvexLibJNI.statusText(lastPlatformStatus) : "") + ")";
  }
}
