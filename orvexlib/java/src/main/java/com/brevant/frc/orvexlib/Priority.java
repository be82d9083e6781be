package com.brevant.frc.orvexlib;

/**
 * How much a reading matters when the bus budget ({@link OrvexLib#setBusBudgetPercent}) spaces the
 * polls out: the slow ones are spaced first, the fast ones last. Every reading is normal when its
 * device is opened.
 */
public enum Priority {
  /** Spaced out last. */
  FAST(OrvexLibJNI.PRIORITY_FAST),
  /** The default. */
  NORMAL(OrvexLibJNI.PRIORITY_NORMAL),
  /** Spaced out first. */
  SLOW(OrvexLibJNI.PRIORITY_SLOW);

  final int code;

  Priority(int code) {
    this.code = code;
  }
}
