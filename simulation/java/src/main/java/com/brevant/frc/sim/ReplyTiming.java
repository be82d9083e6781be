package com.brevant.frc.sim;

/**
 * How a simulated controller answers one request: whether it answers, how late beyond its
 * model's pause, and how many times. {@link OrvexControllerSim#setReplyTimings} cycles through a
 * list of them request by request.
 */
public final class ReplyTiming {
  private final boolean sent;
  private final long extraDelayMicros;
  private final int copies;

  private ReplyTiming(boolean sent, long extraDelayMicros, int copies) {
    this.sent = sent;
    this.extraDelayMicros = extraDelayMicros;
    this.copies = copies;
  }

  /**
   * The reply on time, once.
   *
   * @return the timing
   */
  public static ReplyTiming onTime() {
    return new ReplyTiming(true, 0, 1);
  }

  /**
   * No reply.
   *
   * @return the timing
   */
  public static ReplyTiming dropped() {
    return new ReplyTiming(false, 0, 0);
  }

  /**
   * The reply {@code micros} later than the model's pause, once.
   *
   * @param micros the delay beyond the pause, in microseconds, 0 or more
   * @return the timing
   * @throws IllegalArgumentException for a negative delay
   */
  public static ReplyTiming late(long micros) {
    if (micros < 0) throw new IllegalArgumentException(micros + " is negative");
    return new ReplyTiming(true, micros, 1);
  }

  /**
   * The reply on time, sent {@code copies} times.
   *
   * @param copies how many times, 1 or more
   * @return the timing
   * @throws IllegalArgumentException for fewer than 1
   */
  public static ReplyTiming repeated(int copies) {
    if (copies < 1) throw new IllegalArgumentException(copies + " is below 1");
    return new ReplyTiming(true, 0, copies);
  }

  /**
   * Whether the controller answers.
   *
   * @return true when it does
   */
  public boolean isSent() {
    return sent;
  }

  /**
   * The delay beyond the model's pause.
   *
   * @return microseconds, 0 or more
   */
  public long getExtraDelayMicros() {
    return extraDelayMicros;
  }

  /**
   * How many times the reply is sent.
   *
   * @return the copies, 0 for no reply
   */
  public int getCopies() {
    return copies;
  }
}
