package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.HalSimI2c;
import com.brevant.frc.simcontrol.NativeStdout;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every simulation entry that takes an object refuses null as any Java API does, with a
 * NullPointerException before anything reaches the native side, where a null array would crash
 * the JVM.
 */
class NullArgumentTest {
  static Stream<Arguments> entries() {
    return Stream.of(
        entry("HalSim.queueReply(bytes)", () -> HalSim.queueReply(1, 0, 8, (byte[]) null)),
        entry("HalSim.queueReply(ints)", () -> HalSim.queueReply(1, (int[]) null)),
        entry("HalSim.setLatestFrame(bytes)", () -> HalSim.setLatestFrame(1, 29, (byte[]) null)),
        entry("HalSim.setLatestFrame(ints)", () -> HalSim.setLatestFrame(1, 29, (int[]) null)),
        entry("HalSim.throwOnNextCall", () -> HalSim.throwOnNextCall(null)),
        entry("HalSim.throwOnNextCallOnThisThread",
            () -> HalSim.throwOnNextCallOnThisThread(null)),
        entry("HalSim.throwOnNextCallFor", () -> HalSim.throwOnNextCallFor(null, 1)),
        entry("HalSim.setSystemActive", () -> HalSim.setSystemActive(null)),
        entry("HalSimI2c.queueRead(bytes)", () -> HalSimI2c.queueRead((byte[]) null)),
        entry("HalSimI2c.queueRead(ints)", () -> HalSimI2c.queueRead((int[]) null)),
        entry("HalSimDevices.startTrace", () -> HalSimDevices.startTrace(null)),
        entry("HalSimDevices.setReplyTimings(sent)",
            () -> HalSimDevices.setReplyTimings(1, null, new long[1], new int[1])),
        entry("HalSimDevices.setReplyTimings(extraMicros)",
            () -> HalSimDevices.setReplyTimings(1, new boolean[1], null, new int[1])),
        entry("HalSimDevices.setReplyTimings(copies)",
            () -> HalSimDevices.setReplyTimings(1, new boolean[1], new long[1], null)),
        entry("RobotSim.startCanTrace", () -> RobotSim.startCanTrace(null)),
        entry("NativeStdout.capture", () -> NativeStdout.capture(null)));
  }

  private static Arguments entry(String name, Executable call) {
    return Arguments.of(name, call);
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("entries")
  void nullThrowsNullPointerExceptionAndChangesNothing(String name, Executable call) {
    HalSim.reset();
    RobotSim.reset();
    assertThrows(NullPointerException.class, call);
    // Nothing reached the platform, and standard output was not left redirected.
    assertTrue(HalSim.sentFrames().isEmpty());
    assertTrue(HalSimI2c.transfers().isEmpty());
    assertEquals("", NativeStdout.capture(() -> {}));
  }

  @AfterAll
  static void resetPlatform() {
    HalSim.reset();
    RobotSim.reset();
  }
}
