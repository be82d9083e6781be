package com.brevant.frc.orvexlib;

/**
 * The device API's clock and its process-wide settings, which apply to every device.
 *
 * <p>One bus thread serves every open device of the program ({@link OrvexQuad},
 * {@link OrvexSmall}, {@link VenliBoard}): the first open starts it, the last close ends it. It
 * sends each controller its heartbeat every 0.1 s and polls the readings that the program reads,
 * so that a read never waits.
 */
public final class OrvexLib {
  private OrvexLib() {}

  /**
   * The platform's clock, the one the readings' receive times are on (on the roboRIO the CAN
   * time base, in whole milliseconds).
   *
   * @return the time in microseconds
   */
  public static long nowMicros() {
    return OrvexLibJNI.nowMicros();
  }

  /**
   * Sets how long a reading nobody reads is still polled: past it, polling stops and the
   * reading turns stale. 1 s at the start.
   *
   * @param milliseconds the time in milliseconds, 1 to 600000
   * @throws IllegalArgumentException if it is out of that range
   */
  public static void setPollExpiryMillis(int milliseconds) {
    set(OrvexLibJNI.SETTING_POLL_EXPIRY_MS, milliseconds, "poll expiry (ms)");
  }

  /**
   * Sets how many of its planned refreshes (plus its reply's wait) a reading may be old and still
   * fresh, and how many exchanges in a row without a reply make its device not answering. 3 at
   * the start.
   *
   * @param rounds the rounds, 1 to 1000
   * @throws IllegalArgumentException if they are out of that range
   */
  public static void setStaleRounds(int rounds) {
    set(OrvexLibJNI.SETTING_STALE_ROUNDS, rounds, "stale rounds");
  }

  /**
   * Sets how long past its pause a controller exchange waits for a late reply before its reply
   * identifier is used again: a late reply is never taken for a later request. 20 ms at the
   * start.
   *
   * @param milliseconds the time in milliseconds, 0 to 1000
   * @throws IllegalArgumentException if it is out of that range
   */
  public static void setLateReplyMillis(int milliseconds) {
    set(OrvexLibJNI.SETTING_LATE_REPLY_MS, milliseconds, "late reply wait (ms)");
  }

  /**
   * Sets the bus thread's scheduling, at once if it runs and at each start: a real-time
   * priority keeps the heartbeats on time on a busy robot controller (a missed heartbeat stops
   * the motors). 0 at the start.
   *
   * @param priority 0 for normal scheduling, 1 to 99 for that real-time (first-in first-out)
   *     priority
   * @return true if the priority is in effect (or no bus thread runs yet), false if the system
   *     refused it (not permitted, or not offered on this platform): the thread then runs with
   *     normal scheduling, and the setting is kept for the next start
   * @throws IllegalArgumentException if the priority is outside 0 to 99
   */
  public static boolean setBusPriority(int priority) {
    int status = OrvexLibJNI.setSetting(OrvexLibJNI.SETTING_BUS_PRIORITY, priority);
    if (status == OrvexLibJNI.ERROR_PRIORITY) {
      return false;
    }
    check(status, "bus priority " + priority);
    return true;
  }

  /**
   * The priority the bus thread runs at now.
   *
   * @return 0 for normal scheduling (also while no bus thread runs), else its real-time
   *     priority, 1 to 99
   */
  public static int getBusPriorityInEffect() {
    int value = OrvexLibJNI.getSetting(OrvexLibJNI.SETTING_BUS_PRIORITY_IN_EFFECT);
    check(Math.min(value, OrvexLibJNI.OK), "bus priority in effect");
    return value;
  }

  private static void set(int setting, int value, String name) {
    check(OrvexLibJNI.setSetting(setting, value), name + " " + value);
  }

  private static void check(int status, String what) {
    if (status != OrvexLibJNI.OK) {
      throw Errors.of(status, "OrvexLib setting " + what);
    }
  }

  /**
   * Sets the share of the 1 Mbit/s CAN bus the bus thread plans at most: past it the polls are
   * spaced out evenly over the devices (readings of {@link Priority#SLOW} first); heartbeats never
   * are.
   *
   * @param percent 10 to 100 (80 at load)
   * @throws IllegalArgumentException if it is out of its range
   */
  public static void setBusBudgetPercent(int percent) {
    set(OrvexLibJNI.SETTING_BUS_BUDGET_PERCENT, percent, "bus budget (%)");
  }

  /**
   * The CAN bus's load as planned and as the platform reports it (one allocation).
   *
   * @return the figures now
   */
  public static BusLoad getBusLoad() {
    double[] fields = new double[OrvexLibJNI.LOAD_FIELDS];
    check(OrvexLibJNI.busLoad(fields), "bus load");
    return new BusLoad(fields);
  }

  /**
   * The text of a status: one of the library's, or a platform status a command returned.
   *
   * @param status the status
   * @return its text
   */
  public static String statusText(int status) {
    return OrvexLibJNI.statusText(status);
  }
}
