package com.brevant.frc.jni;

import static com.brevant.frc.jni.Api.bytes;
import static com.brevant.frc.jni.Api.id;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * What only a real JVM shows of the driver's classes, with every JNI call checked: texts made
 * into Java strings, a C++ exception of the platform ending inside the call with the JVM going
 * on, and calls from several Java threads at once. How each entry converts its arguments and results is the native JNI
 * tests' (tests/driver/jni), and what the driver does with them its folders'.
 */
class JavaCallerTest {
  private static final int DEVICE = 7;

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
  }

  private static long opened() {
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
    HalSim.clearSentFrames();
    return handle;
  }

  @Test
  void textsComeBackAsJavaStrings() {
    long handle = opened();
    HalSim.queueReply(id(Api.FIRMWARE_REPLY, DEVICE), 1, 2, 3);
    HalSim.queueReply(id(Api.HARDWARE_REPLY, DEVICE), 1, 4);
    HalSim.queueReply(id(Api.SERIAL_REPLY_1, DEVICE), 0x78, 0x56, 0x34, 0x12);
    HalSim.queueReply(id(Api.SERIAL_REPLY_2, DEVICE), 0xEF, 0xCD, 0xAB);
    HalSim.queueReply(id(Api.SERIAL_REPLY_3, DEVICE), 1);
    assertEquals("Firmware Version: [1.2.3]", OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle));
    assertEquals("Hardware: Orvex Quad, Version: 4",
        OrvexQuadJNI.c_OrvexQuad_getHardwareVersion(handle));
    assertEquals("12345678-00ABCDEF-00000001", OrvexQuadJNI.c_OrvexQuad_getSerialNumber(handle));
  }

  @Test
  void aQueryWhoseSendThrowsGoesOnAsOneWithoutAReply() {
    long handle = opened();
    HalSim.queueReply(Api.id(Api.FIRMWARE_REPLY, DEVICE), 1, 2, 3);
    // The platform's send throws a C++ exception in the middle of the query: the request did
    // not go out, so the reply waiting is not its own.
    HalSim.throwOnNextCallOnThisThread(HalSim.Call.SEND_MESSAGE);
    String[] text = new String[2];
    String out = NativeStdout.capture(() -> {
      text[0] = OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle);
      text[1] = OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle);
    });
    assertArrayEquals(new String[] {"Firmware Version: [0.0.0]", "Firmware Version: [1.2.3]"},
        text);
    assertEquals("Firmware version could not be obtained\n", out);
  }

  @Test
  void severalJavaThreadsCallAtOnce() throws InterruptedException {
    long handle = opened();
    HalSim.setLatestFrame((int) handle, Api.ENCODER_PERIODIC_0 + 2, 8);
    int rounds = 50;
    Thread[] threads = new Thread[4];
    double[] distances = new double[threads.length];
    for (int t = 0; t < threads.length; t++) {
      int motor = t;
      threads[t] = new Thread(() -> {
        for (int i = 0; i < rounds; i++) {
          OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, motor, 1.0);
          distances[motor] += OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(handle, 2,
              1.0, 0, 0);
        }
      });
      threads[t].start();
    }
    for (Thread thread : threads) {
      thread.join();
    }
    List<HalSim.SentFrame> speeds = HalSim.sentTo(id(Api.SET_MOTOR_SPEED, DEVICE));
    assertEquals(threads.length * rounds, speeds.size());
    for (int motor = 0; motor < threads.length; motor++) {
      byte[] expected = bytes(motor, 100, 1, 0);
      assertEquals(rounds, speeds.stream().filter(f -> Arrays.equals(expected, f.data())).count());
      assertEquals(8.0 * rounds, distances[motor]);
    }
  }
}
