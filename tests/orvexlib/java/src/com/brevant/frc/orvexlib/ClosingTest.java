package com.brevant.frc.orvexlib;

import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.sim.OrvexQuadSim;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * A closed object: every call but close throws, closing again does nothing, the device opens
 * again as a new object while the old one stays closed, and a wait ends when its device closes.
 */
class ClosingTest {
  private static final OrvexQuad.Signal QUAD_AMPS = OrvexQuad.Signal.CURRENT_AMPS;
  private static final OrvexSmall.Signal SMALL_AMPS = OrvexSmall.Signal.CURRENT_AMPS;
  private static final VenliBoard.Signal VOLTS = VenliBoard.Signal.VOLTS;

  private static Arguments call(String name, Executable call) {
    return Arguments.of(name, call);
  }

  static Stream<Arguments> closedCalls() {
    OrvexQuad quad = new OrvexQuad(31);
    OrvexSmall small = new OrvexSmall(32);
    VenliBoard board = new VenliBoard(2.048, 0);
    quad.close();
    small.close();
    board.close();
    final String q = "OrvexQuad 31";
    final String s = "OrvexSmall 32";
    final String b = "VenliBoard on I2C port 0";
    return Stream.of(
        call(q, () -> quad.setSpeed(0, 0.5)), call(q, () -> quad.disable(0)),
        call(q, () -> quad.configure(0, 1000)), call(q, () -> quad.resetEncoder(0)),
        call(q, () -> quad.setDistancePerTick(0, 2)), call(q, () -> quad.getCurrentAmps(0)),
        call(q, () -> quad.getSpeedRpm(0)), call(q, quad::getTemperatureCelsius),
        call(q, () -> quad.getEncoderTicks(0)), call(q, () -> quad.getEncoderDistance(0)),
        call(q, quad::getFirmwareVersion), call(q, quad::getHardwareVersion),
        call(q, quad::getSerialNumber), call(q, () -> quad.getState(QUAD_AMPS, 0)),
        call(q, () -> quad.getAgeSeconds(QUAD_AMPS, 0)),
        call(q, () -> quad.getReceivedMicros(QUAD_AMPS, 0)), call(q, () -> quad.read(QUAD_AMPS, 0)),
        call(q, () -> quad.waitForUpdate(QUAD_AMPS, 0, 1)), call(q, quad::isAnswering),
        call(s, () -> small.setSpeed(0.5)), call(s, small::disable),
        call(s, () -> small.configure(1000)), call(s, small::resetEncoder),
        call(s, () -> small.setDistancePerTick(2)), call(s, small::getCurrentAmps),
        call(s, small::getEncoderTicks), call(s, small::getEncoderDistance),
        call(s, small::getFirmwareVersion), call(s, small::getHardwareVersion),
        call(s, small::getSerialNumber), call(s, () -> small.getState(SMALL_AMPS)),
        call(s, () -> small.getAgeSeconds(SMALL_AMPS)),
        call(s, () -> small.getReceivedMicros(SMALL_AMPS)), call(s, () -> small.read(SMALL_AMPS)),
        call(s, () -> small.waitForUpdate(SMALL_AMPS, 1)), call(s, small::isAnswering),
        call(b, () -> board.getRaw(0)), call(b, () -> board.getVolts(0)),
        call(b, () -> board.getState(VOLTS, 0)), call(b, () -> board.getAgeSeconds(VOLTS, 0)),
        call(b, () -> board.getReceivedMicros(VOLTS, 0)), call(b, () -> board.read(VOLTS, 0)),
        call(b, () -> board.waitForUpdate(VOLTS, 0, 1)), call(b, board::isAnswering));
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("closedCalls")
  void everyCallOfAClosedObjectThrows(String name, Executable call) {
    IllegalStateException error = assertThrows(IllegalStateException.class, call);
    assertEquals(name + " is closed", error.getMessage());
  }

  @Test
  void theDeviceOpensAgainAsANewObjectAndTheOldOneStaysClosed() {
    try (OrvexQuadSim sim = new OrvexQuadSim(33)) {
      sim.setTemperature(30.5);
      OrvexQuad first = new OrvexQuad(33);
      first.close();
      assertDoesNotThrow(first::close);
      try (OrvexQuad second = new OrvexQuad(33)) {
        assertTrue(second.waitForUpdate(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 0, 3.0));
        assertEquals(30.5, second.getTemperatureCelsius(), 0.005);
        assertThrows(IllegalStateException.class, first::getTemperatureCelsius);
      }
    }
  }

  @Test
  void closingEndsAWaitOfAnotherThread() throws InterruptedException {
    OrvexSmall small = new OrvexSmall(34);  // nothing answers at 34
    AtomicReference<Throwable> ended = new AtomicReference<>();
    Thread waiter = new Thread(() -> {
      try {
        small.waitForUpdate(SMALL_AMPS, 60.0);
      } catch (RuntimeException e) {
        ended.set(e);
      }
    });
    waiter.start();
    // Most likely inside the wait by then; a close just before it ends it as well.
    Thread.sleep(200);
    small.close();
    waiter.join(30_000);
    assertFalse(waiter.isAlive());
    assertEquals(IllegalStateException.class, ended.get().getClass());
    assertTrue(ended.get().getMessage().matches("OrvexSmall 34 (was closed during the wait|is closed)"),
        ended.get().getMessage());
  }
}
