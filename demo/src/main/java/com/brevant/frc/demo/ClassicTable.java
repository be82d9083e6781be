package com.brevant.frc.demo;

import java.util.Locale;

/**
 * The classic demo's live table: one row of what the driver reads back, printed every few loops. Rows are
 * plain lines (no cursor control), so the table reads the same in a terminal and in a log.
 */
final class ClassicTable {
  private static final String ROW = "%6.2f %5.2f |%s |%s |%s | %5.1f | %5.1f %6.1f |%s";

  private ClassicTable() {}

  static String[] header() {
    return new String[] {
        String.format(Locale.ROOT, "%6s %5s |%s |%s |%s | %5s | %12s |%s", "time", "drive",
            centred("quad speed (rpm)", 24), centred("quad current (A)", 24),
            centred("quad distance (rev)", 28), "temp", "arm (small)",
            centred("sensor inputs (V)", 24)).stripTrailing(),
        String.format(Locale.ROOT, "%6s %5s |%s |%s |%s | %5s | %5s %6s |%s", "(s)", "cmd",
            columns("m%d", 6), columns("m%d", 6), columns("m%d", 7), "(C)", "A", "rev",
            columns("in%d", 6))};
  }

  static String row(double seconds, double driveCommand, ClassicTelemetry.QuadReadings quad,
      double[] quadRevolutions, ClassicTelemetry.SmallReadings small, double[] volts) {
    return String.format(Locale.ROOT, ROW, seconds, driveCommand, values(quad.rpm(), 6, 0),
        values(quad.amps(), 6, 1), values(quadRevolutions, 7, 1), quad.celsius(), small.amps(),
        small.revolutions(), values(volts, 6, 3));
  }

  private static String columns(String name, int width) {
    StringBuilder text = new StringBuilder();
    for (int i = 0; i < 4; i++) {
      text.append(String.format(Locale.ROOT, "%" + width + "s", String.format(name, i)));
    }
    return text.toString();
  }

  private static String values(double[] values, int width, int decimals) {
    StringBuilder text = new StringBuilder();
    for (double value : values) {
      text.append(String.format(Locale.ROOT, "%" + width + "." + decimals + "f", value));
    }
    return text.toString();
  }

  private static String centred(String title, int width) {
    int left = (width - title.length()) / 2;
    return " ".repeat(Math.max(0, left)) + title
        + " ".repeat(Math.max(0, width - left - title.length()));
  }
}
