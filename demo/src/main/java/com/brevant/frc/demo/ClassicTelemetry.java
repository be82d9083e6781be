package com.brevant.frc.demo;

import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallEncoderJNI;
import com.brevant.frc.jni.OrvexSmallJNI;

/**
 * The blocking queries of the controllers, each model on its own thread so that the 20 ms loop
 * keeps its period: a four-channel query waits 10 ms for its reply (nine per round: speed and
 * current of each channel, and the temperature), a single-channel one 100 ms (two per round:
 * current and encoder distance). A model's queries stay on one thread because its replies of
 * one kind share an identifier. The loop reads the latest round of each.
 */
final class ClassicTelemetry {
  /** One round of four-channel readings: speeds in rpm, currents in amps, temperature in C. */
  record QuadReadings(double[] rpm, double[] amps, double celsius) {}

  /** One round of single-channel readings: current in amps, encoder distance in revolutions. */
  record SmallReadings(double amps, double revolutions) {}

  private static final int QUAD_CHANNELS = 4;

  private final long quad;
  private final long small;
  private final double revolutionsPerTick;
  private volatile boolean running = true;
  private volatile QuadReadings quadReadings =
      new QuadReadings(new double[QUAD_CHANNELS], new double[QUAD_CHANNELS], 0.0);
  private volatile SmallReadings smallReadings = new SmallReadings(0.0, 0.0);
  private final Thread quadThread = new Thread(this::readQuad, "quad telemetry");
  private final Thread smallThread = new Thread(this::readSmall, "small telemetry");

  ClassicTelemetry(long quadHandle, long smallHandle, double revolutionsPerTick) {
    this.quad = quadHandle;
    this.small = smallHandle;
    this.revolutionsPerTick = revolutionsPerTick;
    quadThread.setDaemon(true);
    smallThread.setDaemon(true);
    quadThread.start();
    smallThread.start();
  }

  QuadReadings quad() {
    return quadReadings;
  }

  SmallReadings small() {
    return smallReadings;
  }

  private void readQuad() {
    while (running) {
      double[] rpm = new double[QUAD_CHANNELS];
      double[] amps = new double[QUAD_CHANNELS];
      for (int motor = 0; motor < QUAD_CHANNELS; motor++) {
        rpm[motor] = OrvexQuadJNI.c_OrvexQuad_getRPM(quad, motor);
        amps[motor] = OrvexQuadJNI.c_OrvexQuad_getCurrent(quad, motor);
      }
      quadReadings = new QuadReadings(rpm, amps, OrvexQuadJNI.c_OrvexQuad_getControllerTemp(quad));
    }
  }

  private void readSmall() {
    while (running) {
      double amps = OrvexSmallJNI.c_OrvexSmall_getCurrent(small);
      double revolutions =
          OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getEncoderDistance(small, revolutionsPerTick,
              0, 0);
      smallReadings = new SmallReadings(amps, revolutions);
    }
  }

  /** Stops both threads after their current round. */
  void stop() {
    running = false;
    try {
      quadThread.join();
      smallThread.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
