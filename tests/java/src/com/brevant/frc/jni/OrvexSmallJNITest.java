package com.brevant.frc.jni;

import static com.brevant.frc.jni.Api.bytes;
import static com.brevant.frc.jni.Api.id;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** OrvexSmallJNI through the JVM, on the simulated platform. Each query takes 0.1 s. */
class OrvexSmallJNITest {
  private static final int DEVICE = 7;

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
  }

  private static long opened() {
    long[] handle = new long[1];
    NativeStdout.capture(() -> handle[0] = OrvexSmallJNI.c_OrvexSmall_create(DEVICE, 1000, false));
    HalSim.clearSentFrames();
    return handle[0];
  }

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void createOpensTheLow16BitsOfTheDeviceNumber(boolean stopFlag) {
    HalSim.setNextHandle(-2147483647);
    boolean flag = stopFlag;
    long[] handle = new long[1];
    String out = NativeStdout.capture(
        () -> handle[0] = OrvexSmallJNI.c_OrvexSmall_create(65537, 85536, flag));
    assertEquals(-2147483647L, handle[0]);
    assertEquals(stopFlag, flag);
    assertEquals("Orvex Initialized\n", out);
    assertEquals(1, HalSim.opens().get(0).deviceId());
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    assertEquals(1, sent.size());
    assertEquals(id(Api.CONFIGURE_FREQUENCY, 1), sent.get(0).identifier());
    assertArrayEquals(bytes(0, 0x20, 0x4E), sent.get(0).data()); // 20000
  }

  @Test
  void createOutOfRangeGivesZeroAfterTheDriversLine() {
    String out = NativeStdout.capture(() -> {
      assertEquals(0L, OrvexSmallJNI.c_OrvexSmall_create(1, 40000, false));
      assertEquals(0L, OrvexSmallJNI.c_OrvexSmall_create(64, 1000, true));
    });
    assertEquals("Motor frequency out of range [0;20000]\nDevice ID out of range [1;63]\n", out);
    assertTrue(HalSim.opens().isEmpty());
  }

  @Test
  void destroyReleasesTheLow32BitsOfTheHandle() {
    OrvexSmallJNI.c_OrvexSmall_destroy(4294967301L);
    assertArrayEquals(new int[] {5}, HalSim.releases());
  }

  @Test
  void commandsGoToTheStoredDeviceNumber() {
    long handle = opened();
    OrvexSmallJNI.c_OrvexSmall_configureMotor(handle, 300);
    OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(handle, 0.25);
    OrvexSmallJNI.c_OrvexSmall_disableMotor(handle);
    List<HalSim.SentFrame> sent = HalSim.sentOnThisThread();
    assertEquals(3, sent.size());
    assertEquals(id(Api.CONFIGURE_FREQUENCY, DEVICE), sent.get(0).identifier());
    assertArrayEquals(bytes(0, 0x2C, 0x01), sent.get(0).data());
    assertEquals(id(Api.SET_MOTOR_SPEED, DEVICE), sent.get(1).identifier());
    assertArrayEquals(bytes(0, 25, 1, 0), sent.get(1).data());
    assertEquals(id(Api.DISABLE_MOTOR, DEVICE), sent.get(2).identifier());
  }

  @Test
  void queriesReturnTheRepliesNumbersOrPrintTheirLine() {
    long handle = opened();
    HalSim.queueReply(id(Api.DEVICE_NUMBER_REPLY, DEVICE), DEVICE);
    HalSim.queueReply(id(Api.CURRENT_REPLY, DEVICE), 3, 2);
    String out = NativeStdout.capture(() -> {
      assertEquals(DEVICE, OrvexSmallJNI.c_OrvexSmall_getID(handle));
      assertEquals(0, OrvexSmallJNI.c_OrvexSmall_getFrequency(handle));
      assertEquals(5.0, OrvexSmallJNI.c_OrvexSmall_getCurrent(handle));
    });
    assertEquals("Motor frequency could not be obtained\n", out);
  }

  @Test
  void textsComeBackAsJavaStrings() {
    long handle = opened();
    HalSim.queueReply(id(Api.FIRMWARE_REPLY, DEVICE), 2, 0, 9);
    HalSim.queueReply(id(Api.HARDWARE_REPLY, DEVICE), 2, 3);
    HalSim.queueReply(id(Api.SERIAL_REPLY_2, DEVICE), 0xFF, 0xFF, 0xFF, 0xFF);
    assertEquals("Firmware Version: [2.0.9]", OrvexSmallJNI.c_OrvexSmall_getFirmwareVersion(handle));
    assertEquals("Hardware: Orvex Small, Version: 3",
        OrvexSmallJNI.c_OrvexSmall_getHardwareVersion(handle));
    assertEquals("00000000-FFFFFFFF-00000000", OrvexSmallJNI.c_OrvexSmall_getSerialNumber(handle));
  }

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void unsupportedOperationsGiveZeroAndSendNothing(boolean flag) {
    long handle = opened();
    assertEquals(0L, OrvexSmallJNI.c_OrvexSmall_getLimitSwitch(handle, flag));
    assertEquals(0, OrvexSmallJNI.c_OrvexSmall_getFaults(handle));
    assertEquals(0, OrvexSmallJNI.c_OrvexSmall_enableSoftLimit(handle));
    OrvexSmallJNI.c_OrvexSmall_setCurrentLimit(handle);
    OrvexSmallJNI.c_OrvexSmall_clearFaults(handle);
    assertTrue(HalSim.sentOnThisThread().isEmpty());
  }
}
