package com.brevant.frc.orvexlib;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.stream.Stream;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every bad argument throws the usual Java exception, its message naming the device, the
 * channel or input where there is one, and the C function's status text. Nothing answers on the
 * bus: the errors come from the arguments alone.
 */
class ArgumentsTest {
  private static final int QUAD = 21;
  private static final int SMALL = 22;
  private static OrvexQuad quad;
  private static OrvexSmall small;
  private static VenliBoard board;

  @BeforeAll
  static void open() {
    quad = new OrvexQuad(QUAD);
    small = new OrvexSmall(SMALL);
    board = new VenliBoard(2.048);
  }

  @AfterAll
  static void close() {
    quad.close();
    small.close();
    board.close();
  }

  private static Arguments illegal(String context, int status, Executable call) {
    return Arguments.of(IllegalArgumentException.class, context, status, call);
  }

  private static Arguments state(String context, int status, Executable call) {
    return Arguments.of(IllegalStateException.class, context, status, call);
  }

  static Stream<Arguments> cases() {
    final String quadChannel = "OrvexQuad 21, channel ";
    final OrvexQuad.Signal amps = OrvexQuad.Signal.CURRENT_AMPS;
    return Stream.of(
        illegal("OrvexQuad 0", OrvexLibJNI.ERROR_DEVICE_NUMBER, () -> new OrvexQuad(0)),
        illegal("OrvexQuad 64", OrvexLibJNI.ERROR_DEVICE_NUMBER, () -> new OrvexQuad(64)),
        illegal("OrvexSmall -1", OrvexLibJNI.ERROR_DEVICE_NUMBER, () -> new OrvexSmall(-1)),
        state("OrvexQuad 21", OrvexLibJNI.ERROR_ALREADY_OPEN, () -> new OrvexQuad(QUAD)),
        state("OrvexSmall 21", OrvexLibJNI.ERROR_NUMBER_IN_USE, () -> new OrvexSmall(QUAD)),
        state("OrvexQuad 22", OrvexLibJNI.ERROR_NUMBER_IN_USE, () -> new OrvexQuad(SMALL)),
        state("VenliBoard on I2C port 1", OrvexLibJNI.ERROR_ALREADY_OPEN,
            () -> new VenliBoard(2.048)),
        illegal("VenliBoard on I2C port 2", OrvexLibJNI.ERROR_BOARD, () -> new VenliBoard(2.048, 2)),
        illegal("VenliBoard on I2C port 0", OrvexLibJNI.ERROR_BOARD, () -> new VenliBoard(0.0, 0)),
        illegal("VenliBoard on I2C port 0", OrvexLibJNI.ERROR_BOARD,
            () -> new VenliBoard(Double.NaN, 0)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_CHANNEL, () -> quad.setSpeed(4, 0.5)),
        illegal(quadChannel + -1, OrvexLibJNI.ERROR_CHANNEL, () -> quad.disable(-1)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_CHANNEL, () -> quad.configure(4, 1000)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_CHANNEL, () -> quad.resetEncoder(4)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_CHANNEL, () -> quad.setDistancePerTick(4, 1)),
        illegal(quadChannel + 0, OrvexLibJNI.ERROR_SPEED, () -> quad.setSpeed(0, Double.NaN)),
        illegal(quadChannel + 0, OrvexLibJNI.ERROR_FREQUENCY, () -> quad.configure(0, 20001)),
        illegal(quadChannel + 0, OrvexLibJNI.ERROR_ARGUMENT,
            () -> quad.setDistancePerTick(0, Double.POSITIVE_INFINITY)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.getCurrentAmps(4)),
        illegal(quadChannel + -1, OrvexLibJNI.ERROR_READING, () -> quad.getSpeedRpm(-1)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.getEncoderTicks(4)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.getEncoderDistance(4)),
        illegal(quadChannel + 1, OrvexLibJNI.ERROR_READING,
            () -> quad.getState(OrvexQuad.Signal.TEMPERATURE_CELSIUS, 1)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.getAgeSeconds(amps, 4)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.getReceivedMicros(amps, 4)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.read(amps, 4)),
        illegal(quadChannel + 4, OrvexLibJNI.ERROR_READING, () -> quad.waitForUpdate(amps, 4, 1)),
        illegal("OrvexSmall 22, channel 0", OrvexLibJNI.ERROR_SPEED,
            () -> small.setSpeed(Double.NaN)),
        illegal("OrvexSmall 22, channel 0", OrvexLibJNI.ERROR_FREQUENCY, () -> small.configure(-1)),
        illegal("VenliBoard on I2C port 1, input 4", OrvexLibJNI.ERROR_READING,
            () -> board.getRaw(4)),
        illegal("VenliBoard on I2C port 1, input -1", OrvexLibJNI.ERROR_READING,
            () -> board.getVolts(-1)),
        illegal("VenliBoard on I2C port 1, input 4", OrvexLibJNI.ERROR_READING,
            () -> board.getState(VenliBoard.Signal.RAW, 4)),
        illegal("OrvexLib setting poll expiry (ms) 0", OrvexLibJNI.ERROR_SETTING,
            () -> OrvexLib.setPollExpiryMillis(0)),
        illegal("OrvexLib setting stale rounds 1001", OrvexLibJNI.ERROR_SETTING,
            () -> OrvexLib.setStaleRounds(1001)),
        illegal("OrvexLib setting late reply wait (ms) -1", OrvexLibJNI.ERROR_SETTING,
            () -> OrvexLib.setLateReplyMillis(-1)),
        illegal("OrvexLib setting bus priority 100", OrvexLibJNI.ERROR_SETTING,
            () -> OrvexLib.setBusPriority(100)));
  }

  @ParameterizedTest(name = "{1}: {2}")
  @MethodSource("cases")
  void throwsTheUsualExceptionWithTheStatusText(Class<? extends RuntimeException> type,
      String context, int status, Executable call) {
    RuntimeException error = assertThrows(type, call);
    assertEquals(context + ": " + OrvexLibJNI.statusText(status), error.getMessage());
  }

  static Stream<Arguments> timeLimits() {
    return Stream.of(Arguments.of(-0.001), Arguments.of(Double.NaN));
  }

  @ParameterizedTest
  @MethodSource("timeLimits")
  void aWaitTakesNoNegativeTimeLimit(double seconds) {
    IllegalArgumentException error = assertThrows(IllegalArgumentException.class,
        () -> small.waitForUpdate(OrvexSmall.Signal.CURRENT_AMPS, seconds));
    assertEquals("OrvexSmall 22: time limit " + seconds + " s: not 0 or more", error.getMessage());
  }
}
