package com.brevant.frc.orvexlib;

/**
 * The CAN bus's load as the library's bus thread plans it and as the platform reports it, an
 * immutable value. Each figure is a fraction of the 1 Mbit/s bus, every frame counted at its
 * longest (160 microseconds).
 */
public final class BusLoad {
  private final double planned;
  private final double wanted;
  private final double periodic;
  private final double reported;
  private final long reportedMicros;
  private final int reportedStatus;
  private final boolean stretched;

  BusLoad(double[] fields) {
    this.planned = fields[OrvexLibJNI.LOAD_PLANNED];
    this.wanted = fields[OrvexLibJNI.LOAD_WANTED];
    this.periodic = fields[OrvexLibJNI.LOAD_PERIODIC];
    this.reported = fields[OrvexLibJNI.LOAD_REPORTED];
    this.reportedMicros = (long) fields[OrvexLibJNI.LOAD_REPORTED_MICROS];
    this.reportedStatus = (int) fields[OrvexLibJNI.LOAD_REPORTED_STATUS];
    this.stretched = fields[OrvexLibJNI.LOAD_STRETCHED] != 0;
  }

  /**
   * The heartbeats and polls the bus thread plans: at most the budget.
   *
   * @return a fraction of the bus, 0 to 1
   */
  public double getPlanned() {
    return planned;
  }

  /**
   * What the polls would take with every polled reading at its fastest.
   *
   * @return a fraction of the bus (more than 1 when they could not all fit)
   */
  public double getWanted() {
    return wanted;
  }

  /**
   * The open controllers' own periodic frames, on top of the planned load.
   *
   * @return a fraction of the bus
   */
  public double getPeriodic() {
    return periodic;
  }

  /**
   * The platform's own figure of the bus's use, as it gives it, read once a second.
   *
   * @return the platform's figure; meaningful when {@link #getReportedStatus} is 0 and {@link
   *     #getReportedMicros} is not
   */
  public double getReported() {
    return reported;
  }

  /**
   * When the platform's figure was read.
   *
   * @return microseconds on the platform's clock, 0 when not yet
   */
  public long getReportedMicros() {
    return reportedMicros;
  }

  /**
   * The platform's status of its figure's call.
   *
   * @return 0 when it gave one
   */
  public int getReportedStatus() {
    return reportedStatus;
  }

  /**
   * Whether the budget spaces the polls out now.
   *
   * @return true while it does
   */
  public boolean isStretched() {
    return stretched;
  }
}
