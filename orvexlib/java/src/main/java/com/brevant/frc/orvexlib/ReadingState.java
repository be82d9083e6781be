package com.brevant.frc.orvexlib;

/** Where a reading's latest value comes from: a recent reply, an old one, or none yet. */
public enum ReadingState {
  /** No reply has come yet: the value reads 0. */
  NEVER_RECEIVED,
  /**
   * The value is the reply to the reading's own request (or the controller's periodic frame), and
   * no older than the reading's limit: three of its planned refreshes by default (see {@link
   * OrvexLib#setStaleRounds}), plus its reply's wait.
   */
  FRESH,
  /**
   * Older than that (no reply lately: the device's health says why), or nobody read it for a
   * while so it is no longer polled: the value is the last one received. A controller that went
   * off the bus reads stale.
   */
  STALE;

  // The C states 0, 1 and 2 in order; a copy of values() would allocate on each read.
  private static final ReadingState[] BY_CODE = values();

  static ReadingState of(int code) {
    return BY_CODE[code];
  }
}
