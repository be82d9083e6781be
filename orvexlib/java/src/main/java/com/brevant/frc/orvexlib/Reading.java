package com.brevant.frc.orvexlib;

/**
 * One reading as it was at one moment: its value, its state and when it was received, taken
 * together (the separate getters of a device may see two replies between their calls). Each
 * device's {@code read} returns one; it is a new object, so a loop that must not allocate uses
 * the devices' plain getters instead.
 *
 * @param value the value in the reading's unit (amps, rpm, degrees Celsius, ticks, distance,
 *     raw code or volts); 0 while {@link ReadingState#NEVER_RECEIVED}
 * @param state whether the value is fresh, stale or never received
 * @param receivedMicros when the value's reply arrived, in microseconds on the platform's clock
 *     ({@link OrvexLib#nowMicros}); 0 while never received
 * @param readMicros when the reading was taken, on the same clock
 * @param updates the replies taken for the reading since the device was opened (wraps around)
 */
public record Reading(double value, ReadingState state, long receivedMicros, long readMicros,
    int updates) {
  /**
   * How old the value was when the reading was taken.
   *
   * @return the seconds from the reply's arrival to the reading, or
   *     {@link Double#POSITIVE_INFINITY} if no reply had come
   */
  public double ageSeconds() {
    return state == ReadingState.NEVER_RECEIVED ? Double.POSITIVE_INFINITY
        : Device.secondsBetween(receivedMicros, readMicros);
  }

  /**
   * Whether the value is fresh.
   *
   * @return true if the latest poll of the reading was answered
   */
  public boolean isFresh() {
    return state == ReadingState.FRESH;
  }
}
