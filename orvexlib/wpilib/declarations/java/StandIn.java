package com.brevant.frc.wpistandin;

import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;

/**
 * The controls and records of the project's stand-ins for WPILib (never shipped): what a test
 * sets (the clock, the battery, whether the robot is enabled) and what the stand-ins saw (the
 * driver station's errors, the registry's names, the alerts, the log's entries and appends).
 * WPILib itself has none of this; the layer never uses it.
 */
public final class StandIn {
  private StandIn() {}

  /** One value appended to a log entry, with its timestamp in microseconds. */
  public record Append(String entry, String type, double value, long timestamp) {}

  /** The robot's clock in microseconds (the FPGA or monotonic clock). */
  public static long timeMicros;
  /** The robot controller's battery voltage. */
  public static double batteryVolts = 12.0;
  /** Whether the robot is enabled (and not in test mode). */
  public static boolean robotEnabled = true;
  /** The errors reported to the driver station, in order. */
  public static final List<String> errors = new ArrayList<>();
  /** Each registered sendable and its name, Type[module,channel] or Type[channel]. */
  public static final Map<Object, String> registry = new IdentityHashMap<>();
  /** Every alert made and not closed. */
  public static final List<Object> alerts = new ArrayList<>();
  /** The log entries made, by name, and their type. */
  public static final Map<String, String> entries = new java.util.LinkedHashMap<>();
  /** Every append of every entry, in order. */
  public static final List<Append> appends = new ArrayList<>();

  /** Back to a robot enabled at time 0 on a 12 V battery, nothing recorded. */
  public static void reset() {
    timeMicros = 0;
    batteryVolts = 12.0;
    robotEnabled = true;
    errors.clear();
    registry.clear();
    alerts.clear();
    entries.clear();
    appends.clear();
  }
}
