package com.brevant.frc.jni;

import static com.brevant.frc.jni.Api.bytes;
import static com.brevant.frc.jni.Api.id;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** OrvexSmallEncoderJNI through the JVM, on the simulated platform. Each query takes 0.1 s. */
class OrvexSmallEncoderJNITest {
  private static final int DEVICE = 7;
  private static long handle;

  @BeforeAll
  static void openController() {
    NativeStdout.capture(() -> handle = OrvexSmallJNI.c_OrvexSmall_create(DEVICE, 1000, false));
  }

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
  }

  @ParameterizedTest(name = "ignored {0}, out-value {1}")
  @CsvSource({"2.7, 0", "-1e300, 5", "NaN, 1e300"})
  void distanceIgnoresTheUnusedNumberAndTheOutValue(double ignored, double outValue) {
    HalSim.queueReply(id(Api.ENCODER_COUNT_REPLY, DEVICE), 0xF6, 0xFF, 0xFF, 0xFF); // -10
    double kept = outValue;
    assertEquals(-15.0,
        OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getEncoderDistance(handle, 1.5, ignored, kept));
    assertEquals(Double.doubleToRawLongBits(outValue), Double.doubleToRawLongBits(kept));
    assertEquals(id(Api.ENCODER_COUNT_QUERY, DEVICE), HalSim.sentOnThisThread().get(0).identifier());
  }

  @Test
  void setEncoderChangesNothingAndADistanceWithoutReplyIsZero() {
    double outValue = 3.0;
    OrvexSmallEncoderJNI.c_OrvexSmallEncoder_setEncoder(handle, 12.5, outValue);
    assertEquals(3.0, outValue);
    assertTrue(HalSim.sentOnThisThread().isEmpty());
    String out = NativeStdout.capture(() -> assertEquals(0.0,
        OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getEncoderDistance(handle, 2.0, 0, 0)));
    assertEquals("Encoder distance could not be obtained\n", out);
  }

  @Test
  void resetSendsTheResetFrame() {
    OrvexSmallEncoderJNI.c_OrvexSmallEncoder_resetEncoder(handle);
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    assertEquals(1, sent.size());
    assertEquals(id(Api.RESET_ENCODER, DEVICE), sent.get(0).identifier());
    assertArrayEquals(bytes(), sent.get(0).data());
  }

  @Test
  void unsupportedOperationsGiveZeroAndSendNothing() {
    assertEquals(0L, OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getRaw(handle));
    assertEquals(0.0, OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getRPM(handle));
    assertEquals(0.0, OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getSpeed(handle));
    assertEquals(0, OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getDirection(handle));
    OrvexSmallEncoderJNI.c_OrvexSmallEncoder_setReverseDirection(handle);
    assertTrue(HalSim.sentOnThisThread().isEmpty());
  }
}
