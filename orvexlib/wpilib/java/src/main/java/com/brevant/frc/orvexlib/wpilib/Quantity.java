package com.brevant.frc.orvexlib.wpilib;

/** The device API's readings of a controller, as the layer reads, logs and names them. */
enum Quantity {
  CURRENT_AMPS("CurrentAmps", true),
  SPEED_RPM("SpeedRpm", true),
  TEMPERATURE_CELSIUS("TemperatureCelsius", false),
  ENCODER_TICKS("EncoderTicks", true),
  ENCODER_DISTANCE("EncoderDistance", true);

  /** The log entry's last name. */
  final String logName;
  /** One reading per channel, or one per controller (channel 0). */
  final boolean perChannel;

  Quantity(String logName, boolean perChannel) {
    this.logName = logName;
    this.perChannel = perChannel;
  }
}
