package com.brevant.frc.orvexlib;

/**
 * What a device's traffic shows, judged when it is read: see {@link Health}.
 */
public enum HealthState {
  /** Nothing asked of it yet (no reading read) and nothing failed. */
  NOT_ASKED,
  /** Its replies (or periodic frames) come, as asked. */
  ANSWERING,
  /**
   * Its last exchanges in a row got no reply (off the bus, browned out, or answering too late), or
   * its periodic frames stopped; for a board, its transfers fail or do not complete. Its readings go
   * stale. Check its wiring and power.
   */
  NOT_ANSWERING,
  /**
   * Its heartbeats are not reaching the bus: the platform refuses the frames ({@link
   * Health#getLastPlatformStatus} says how), or the library's bus thread has not run for a
   * heartbeat period. The controller's watchdog stops its motors within 250 ms.
   */
  HEARTBEATS_FAILING,
  /**
   * Frames come with its reply identifiers but are no replies (a status that is not 0, too few
   * bytes, another identifier); its readings go stale rather than take them.
   */
  REPLIES_REJECTED;

  // The C states 0 to 4 in order; a copy of values() would allocate on each read.
  private static final HealthState[] BY_CODE = values();

  static HealthState of(int code) {
    return BY_CODE[code];
  }
}
