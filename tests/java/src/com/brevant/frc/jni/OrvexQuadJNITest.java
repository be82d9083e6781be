package com.brevant.frc.jni;

import static com.brevant.frc.jni.Api.bytes;
import static com.brevant.frc.jni.Api.id;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** OrvexQuadJNI through the JVM, on the simulated platform. */
class OrvexQuadJNITest {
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

  @ParameterizedTest(name = "device number {0}, frequency {1}")
  @CsvSource({
      "65537, 1000,  1, 1000,  ''",
      "64,    1000,  0, 0,     'Device ID out of range [1;63]'",
      "1,     40000, 0, 0,     'Motor frequency out of range [0;20000]'",
      "1,     85536, 1, 20000, ''",
  })
  void createNarrowsDeviceNumberAndFrequencyTo16Bits(int deviceNumber, int frequency,
      int opensDevice, int frequencySent, String line) {
    long[] handle = new long[1];
    String out = NativeStdout.capture(
        () -> handle[0] = OrvexQuadJNI.c_OrvexQuad_create(deviceNumber, frequency, false, 2));
    assertEquals(line.isEmpty() ? "" : line + "\n", out);
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    if (opensDevice == 0) {
      assertEquals(0L, handle[0]);
      assertTrue(HalSim.opens().isEmpty());
      assertTrue(sent.isEmpty());
      return;
    }
    assertNotEquals(0L, handle[0]);
    assertEquals(opensDevice, HalSim.opens().get(0).deviceId());
    assertEquals(1, sent.size());
    assertEquals(id(Api.CONFIGURE_FREQUENCY, opensDevice), sent.get(0).identifier());
    assertArrayEquals(bytes(2, frequencySent & 0xFF, frequencySent >> 8), sent.get(0).data());
  }

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void createGivesTheNegativeHandleAsANegativeLongWhateverTheStopFlag(boolean stopFlag) {
    HalSim.setNextHandle(-2147483647);
    boolean flag = stopFlag;
    assertEquals(-2147483647L, OrvexQuadJNI.c_OrvexQuad_create(5, 100, flag, 0));
    assertEquals(stopFlag, flag);
    assertEquals(1, HalSim.sentOnThisThread().size());
  }

  @Test
  void handlesPassedBackLoseTheirHigh32Bits() {
    OrvexQuadJNI.c_OrvexQuad_destroy(-2147483647L);
    OrvexQuadJNI.c_OrvexQuad_destroy(4294967301L); // 2^32 + 5
    assertArrayEquals(new int[] {-2147483647, 5}, HalSim.releases());
  }

  @ParameterizedTest(name = "motor index {0}")
  @CsvSource({"3, 3", "260, 4", "255, -1", "-1, -1"})
  void commandsCarryTheLow8BitsOfTheMotorIndex(int motor, byte arrives) {
    long handle = opened();
    OrvexQuadJNI.c_OrvexQuad_disableMotor(handle, motor);
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, motor, -0.5);
    OrvexQuadJNI.c_OrvexQuad_configureMotor(handle, 300, motor);
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    assertEquals(3, sent.size());
    assertEquals(id(Api.DISABLE_MOTOR, DEVICE), sent.get(0).identifier());
    assertArrayEquals(bytes(arrives), sent.get(0).data());
    assertEquals(id(Api.SET_MOTOR_SPEED, DEVICE), sent.get(1).identifier());
    assertArrayEquals(bytes(arrives, 50, 0, 1), sent.get(1).data());
    assertEquals(id(Api.CONFIGURE_FREQUENCY, DEVICE), sent.get(2).identifier());
    assertArrayEquals(bytes(arrives, 0x2C, 0x01), sent.get(2).data());
  }

  @Test
  void queriesReturnTheRepliesNumbers() {
    long handle = opened();
    HalSim.queueReply(id(Api.DEVICE_NUMBER_REPLY, DEVICE), DEVICE);
    HalSim.queueReply(id(Api.FREQUENCY_REPLY, DEVICE), 250);
    HalSim.queueReply(id(Api.CURRENT_REPLY, DEVICE), 3, 25);
    HalSim.queueReply(id(Api.TEMPERATURE_REPLY, DEVICE), 41, 5);
    HalSim.queueReply(id(Api.SPEED_REPLY, DEVICE), 0x10, 0x27);
    String out = NativeStdout.capture(() -> {
      assertEquals(DEVICE, OrvexQuadJNI.c_OrvexQuad_getID(handle));
      assertEquals(250, OrvexQuadJNI.c_OrvexQuad_getFrequency(handle));
      assertEquals(3.25, OrvexQuadJNI.c_OrvexQuad_getCurrent(handle, 2));
      assertEquals(41.05, OrvexQuadJNI.c_OrvexQuad_getControllerTemp(handle));
      assertEquals(10000.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 1));
    });
    assertEquals("", out);
  }

  @Test
  void queriesWithoutReplyPrintTheirLineAndGiveZero() {
    long handle = opened();
    String out = NativeStdout.capture(() -> {
      assertEquals(0, OrvexQuadJNI.c_OrvexQuad_getID(handle));
      assertEquals(0, OrvexQuadJNI.c_OrvexQuad_getFrequency(handle));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getCurrent(handle, 258));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getControllerTemp(handle));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 1));
    });
    assertEquals("Device ID could not be obtained\n"
        + "Motor frequency could not be obtained\n"
        + "Motor current could not be obtained for motor: 2\n"
        + "Controller temp could not be obtained\n"
        + "RPM could not be obtained\n", out);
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
  void textsWithoutControllerAreBuiltFromZeros() {
    long handle = opened();
    String[] texts = new String[3];
    String out = NativeStdout.capture(() -> {
      texts[0] = OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle);
      texts[1] = OrvexQuadJNI.c_OrvexQuad_getHardwareVersion(handle);
      texts[2] = OrvexQuadJNI.c_OrvexQuad_getSerialNumber(handle);
    });
    assertArrayEquals(new String[] {"Firmware Version: [0.0.0]", "No Hardware Found!",
        "00000000-00000000-00000000"}, texts);
    assertEquals("Firmware version could not be obtained\n"
        + "Hardware version could not be obtained\n", out);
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

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void unsupportedOperationsGiveZeroAndSendNothing(boolean flag) {
    long handle = opened();
    assertEquals(0L, OrvexQuadJNI.c_OrvexQuad_getLimitSwitch(handle, 1, flag));
    assertEquals(0, OrvexQuadJNI.c_OrvexQuad_getFaults(handle, 1));
    assertEquals(0, OrvexQuadJNI.c_OrvexQuad_enableSoftLimit(handle, 1));
    OrvexQuadJNI.c_OrvexQuad_setCurrentLimit(handle, 1);
    OrvexQuadJNI.c_OrvexQuad_clearFaults(handle, 1);
    assertTrue(HalSim.sentOnThisThread().isEmpty());
  }
}
