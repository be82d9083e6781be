package com.brevant.frc.jni;

import static com.brevant.frc.jni.Api.bytes;
import static com.brevant.frc.jni.Api.id;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.simcontrol.HalSim;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** OrvexQuadEncoderJNI through the JVM, on the simulated platform. */
class OrvexQuadEncoderJNITest {
  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
  }

  @Test
  void distanceReadsTheLatestFrameOfTheHandlesLow32Bits() {
    HalSim.setLatestFrame(5, Api.ENCODER_PERIODIC_0 + 1, 0x10, 0x27); // 10000
    HalSim.setLatestFrame(-2147483647, Api.ENCODER_PERIODIC_0 + 3, 0xFF, 0xFF, 0xFF, 0xFF);
    assertEquals(5000.0,
        OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(4294967301L, 257, 0.5, 0, 0));
    assertEquals(-2.0,
        OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(-2147483647L, 3, 2.0, 0, 0));
    // Index 260 arrives as 4, which has no channel.
    assertEquals(0.0,
        OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(5, 260, 1.0, 0, 0));
  }

  @ParameterizedTest(name = "ignored {0}, out-value {1}")
  @CsvSource({"0, 0", "-1, 1e300", "2147483647, NaN", "-2147483648, -7.5"})
  void distanceIgnoresTheUnusedIntegerAndTheOutValue(int ignored, double outValue) {
    HalSim.setLatestFrame(5, Api.ENCODER_PERIODIC_0, 100);
    double kept = outValue;
    assertEquals(25.0,
        OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(5, 0, 0.25, ignored, kept));
    assertEquals(Double.doubleToRawLongBits(outValue), Double.doubleToRawLongBits(kept));
  }

  @Test
  void resetGoesToTheFourChannelDeviceNumber() {
    OrvexQuadJNI.c_OrvexQuad_create(9, 1000, false, 0);
    HalSim.clearSentFrames();
    OrvexQuadEncoderJNI.c_OrvexQuadEncoder_resetEncoder(77, 258);
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    assertEquals(1, sent.size());
    assertEquals(id(Api.RESET_ENCODER, 9), sent.get(0).identifier());
    assertArrayEquals(bytes(2), sent.get(0).data());
  }

  @Test
  void unsupportedOperationsGiveZeroAndSendNothing() {
    assertEquals(0L, OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getRaw(5, 1));
    assertEquals(0.0, OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getSpeed(5, 1));
    assertEquals(0, OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getDirection(5, 1));
    OrvexQuadEncoderJNI.c_OrvexQuadEncoder_setReverseDirection(5, 1);
    assertTrue(HalSim.sentOnThisThread().isEmpty());
  }
}
