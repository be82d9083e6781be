package com.brevant.frc.orvexlib;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.OrvexSmallSim;
import com.brevant.frc.sim.VenliSim;
import java.util.function.BooleanSupplier;
import org.junit.jupiter.api.Test;

/**
 * Each getter reads its own reading of its own channel through the boundary, the first read
 * returns at once as never received, and a wait brings the reply; state, age and the reading
 * object convert as the C functions give them. The simulated devices report distinct values per
 * channel, so a getter wired to another reading or channel shows.
 */
class ReadingsTest {
  private static final double WAIT_SECONDS = 3.0;
  // A deadline for what a loaded machine (a sanitizer build beside other stages) is slow at.
  private static final double POLL_SECONDS = 10.0;

  @Test
  void quadGettersReadTheirOwnReadingOfTheirOwnChannel() {
    try (OrvexQuadSim sim = new OrvexQuadSim(11); OrvexQuad quad = new OrvexQuad(11)) {
      sim.setTemperature(37.25);
      sim.setFirmwareVersion(2, 7, 1);
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        sim.setCurrentOverride(channel, 1.25 + channel);
        sim.setRpmOverride(channel, 1000 + 100 * channel);
        sim.setEncoderCount(channel, -500 - channel);
        quad.setDistancePerTick(channel, 0.5 * (channel + 1));
      }
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        for (OrvexQuad.Signal signal : OrvexQuad.Signal.values()) {
          if (signal != OrvexQuad.Signal.TEMPERATURE_CELSIUS) {
            assertTrue(quad.waitForUpdate(signal, channel, WAIT_SECONDS), signal + " " + channel);
          }
        }
        assertEquals(1.25 + channel, quad.getCurrentAmps(channel), 0.005);
        assertEquals(1000 + 100 * channel, quad.getSpeedRpm(channel));
        assertEquals(-500 - channel, quad.getEncoderTicks(channel));
        assertEquals((-500 - channel) * 0.5 * (channel + 1), quad.getEncoderDistance(channel));
      }
      assertTrue(quad.waitForUpdate(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 0, WAIT_SECONDS));
      assertEquals(37.25, quad.getTemperatureCelsius(), 0.005);
      // Texts are polled from their first read on, each on its own.
      assertTrue(poll(() -> quad.getFirmwareVersion().equals("Firmware Version: [2.7.1]")));
      assertTrue(poll(() -> quad.getHardwareVersion().equals("Hardware: Orvex Quad, Version: 1")));
      assertTrue(poll(() -> quad.getSerialNumber().equals("00000000-00000000-0000000B")));
    }
  }

  @Test
  void smallGettersReadTheirOwnReading() {
    try (OrvexSmallSim sim = new OrvexSmallSim(12); OrvexSmall small = new OrvexSmall(12)) {
      sim.setCurrentOverride(7);
      sim.setEncoderCount(4096);
      small.setDistancePerTick(1.0 / 2048);
      for (OrvexSmall.Signal signal : OrvexSmall.Signal.values()) {
        assertTrue(small.waitForUpdate(signal, WAIT_SECONDS), signal.toString());
      }
      assertEquals(7, small.getCurrentAmps());
      assertEquals(4096, small.getEncoderTicks());
      assertEquals(2.0, small.getEncoderDistance());
      assertTrue(poll(() -> small.getHardwareVersion().equals("Hardware: Orvex Small, Version: 1")));
    }
  }

  @Test
  void boardGettersReadTheirOwnInput() {
    VenliSim sim = new VenliSim();
    try (VenliBoard board = new VenliBoard(VenliSim.FULL_SCALE_VOLTS)) {
      for (int input = 0; input < VenliBoard.INPUTS; input++) {
        sim.setVoltage(input, 0.25 + 0.5 * input);
      }
      for (int input = 0; input < VenliBoard.INPUTS; input++) {
        assertTrue(board.waitForUpdate(VenliBoard.Signal.RAW, input, WAIT_SECONDS));
        assertTrue(board.waitForUpdate(VenliBoard.Signal.VOLTS, input, WAIT_SECONDS));
        // Full scale 2.048 V at code 2048: a code is a millivolt.
        assertEquals(250 + 500 * input, board.getRaw(input), 1);
        assertEquals(0.25 + 0.5 * input, board.getVolts(input), 0.002);
      }
    } finally {
      sim.setConnected(false);
    }
  }

  /**
   * A single-channel controller answers 100 ms after a request, and its current is polled from
   * its first read on: a read that waited for the reply would come back with it.
   */
  @Test
  void aFirstReadReturnsAtOnceNeverReceivedAndAWaitBringsTheReply() {
    try (OrvexSmallSim sim = new OrvexSmallSim(13); OrvexSmall small = new OrvexSmall(13)) {
      sim.setCurrentOverride(9);
      Reading first = small.read(OrvexSmall.Signal.CURRENT_AMPS);
      assertEquals(new Reading(0.0, ReadingState.NEVER_RECEIVED, 0, first.readMicros(), 0), first);
      assertEquals(Double.POSITIVE_INFINITY, first.ageSeconds());

      assertTrue(small.waitForUpdate(OrvexSmall.Signal.CURRENT_AMPS, WAIT_SECONDS));
      Reading reply = small.read(OrvexSmall.Signal.CURRENT_AMPS);
      assertEquals(9.0, reply.value());
      assertTrue(reply.isFresh());
      assertTrue(reply.updates() >= 1);
      assertTrue(reply.receivedMicros() > 0 && reply.receivedMicros() <= reply.readMicros());
      assertEquals(reply.receivedMicros(),
          small.getReceivedMicros(OrvexSmall.Signal.CURRENT_AMPS), 1_000_000);
      double age = small.getAgeSeconds(OrvexSmall.Signal.CURRENT_AMPS);
      assertTrue(age >= 0 && age < 1.0, age + " s");
      assertTrue(reply.readMicros() <= OrvexLib.nowMicros());
    }
  }

  @Test
  void aControllerThatNeverAnsweredHasNoAgeAndNoReceiveTime() {
    try (OrvexQuad silent = new OrvexQuad(16)) {  // nothing at 16
      assertFalse(silent.waitForUpdate(OrvexQuad.Signal.SPEED_RPM, 1, 0.05));
      assertEquals(ReadingState.NEVER_RECEIVED, silent.getState(OrvexQuad.Signal.SPEED_RPM, 1));
      assertEquals(Double.POSITIVE_INFINITY, silent.getAgeSeconds(OrvexQuad.Signal.SPEED_RPM, 1));
      assertEquals(0, silent.getReceivedMicros(OrvexQuad.Signal.SPEED_RPM, 1));
      assertEquals(0.0, silent.getSpeedRpm(1));
    }
  }

  @Test
  void aControllerOffTheBusTimesOutItsWaitsThenReadsStaleAndNotAnswering() {
    OrvexQuadSim sim = new OrvexQuadSim(14);
    try (OrvexQuad quad = new OrvexQuad(14)) {
      assertTrue(quad.waitForUpdate(OrvexQuad.Signal.CURRENT_AMPS, 2, WAIT_SECONDS));
      assertTrue(quad.isAnswering());
      sim.close();
      assertTrue(poll(() -> quad.getState(OrvexQuad.Signal.CURRENT_AMPS, 2) == ReadingState.STALE));
      // Not answering a heartbeat period after its last reply.
      assertTrue(poll(() -> quad.getHealthState() == HealthState.NOT_ANSWERING));
      assertFalse(quad.isAnswering());
      assertFalse(quad.waitForUpdate(OrvexQuad.Signal.CURRENT_AMPS, 2, 0.05));
      Reading stale = quad.read(OrvexQuad.Signal.CURRENT_AMPS, 2);
      assertEquals(ReadingState.STALE, stale.state());
      assertTrue(stale.ageSeconds() > 0 && stale.ageSeconds() < WAIT_SECONDS * 2);
    }
  }

  @Test
  void theHealthAndTheBusLoadCarryEachFigureInItsPlace() {
    OrvexQuadSim sim = new OrvexQuadSim(13);
    try (OrvexQuad quad = new OrvexQuad(13)) {
      quad.setPriority(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 0, Priority.SLOW);
      assertTrue(quad.waitForUpdate(OrvexQuad.Signal.CURRENT_AMPS, 0, WAIT_SECONDS));
      BusLoad load = OrvexLib.getBusLoad();
      String figures = load.getPlanned() + " / " + load.getWanted() + " / " + load.getPeriodic();
      assertTrue(load.getPlanned() > 0 && load.getWanted() >= load.getPlanned(), figures);
      assertTrue(load.getPeriodic() > 0, figures);  // its encoder frames
      assertFalse(load.isStretched());
      sim.close();
      assertTrue(poll(() -> quad.getHealthState() == HealthState.NOT_ANSWERING
          && quad.getHealth().getMisses() > 0));
      Health health = quad.getHealth();
      assertEquals(HealthState.NOT_ANSWERING, health.getState(), health.toString());
      assertEquals(0, health.getRejects(), health.toString());
      assertEquals(0, health.getSendFailures(), health.toString());
      assertTrue(health.getChangedMicros() > 0 && health.getChangedMicros() <= OrvexLib.nowMicros());
    }
    assertThrows(IllegalArgumentException.class, () -> OrvexLib.setBusBudgetPercent(9));
  }

  @Test
  void settingsTakeTheirRangesAndTheBusPriorityReportsWhatIsInEffect() {
    OrvexLib.setPollExpiryMillis(2000);
    OrvexLib.setStaleRounds(3);
    OrvexLib.setLateReplyMillis(20);
    // With a device open the bus thread runs, and takes the priority at once or refuses it.
    try (OrvexQuad quad = new OrvexQuad(15)) {
      assertTrue(quad.isAnswering());
      boolean applied = OrvexLib.setBusPriority(10);
      assertEquals(applied ? 10 : 0, OrvexLib.getBusPriorityInEffect());
      assertTrue(OrvexLib.setBusPriority(0));
      assertEquals(0, OrvexLib.getBusPriorityInEffect());
    }
  }

  /** Polls every 5 ms for up to 10 s; whether the condition came true. */
  static boolean poll(BooleanSupplier condition) {
    long end = System.nanoTime() + (long) (POLL_SECONDS * 1e9);
    while (!condition.getAsBoolean()) {
      if (System.nanoTime() > end) {
        return false;
      }
      try {
        Thread.sleep(5);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
        return false;
      }
    }
    return true;
  }
}
