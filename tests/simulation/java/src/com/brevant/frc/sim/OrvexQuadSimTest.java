package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.jni.OrvexQuadEncoderJNI;
import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** OrvexQuadSim answering the driver's OrvexQuadJNI and OrvexQuadEncoderJNI calls. */
class OrvexQuadSimTest {
  private static final int DEVICE = 5;
  private static final double REVOLUTIONS_PER_TICK = 1.0 / HalSimDevices.TICKS_PER_REVOLUTION;

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
    RobotSim.reset();
    // The driver's classes under test on real time: each reply is on the bus exactly the
    // driver's pause after its request, however its threads share the bus.
    RobotSim.setWireModelled(false);
  }

  private static double revolutions(long handle, int motor) {
    return OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(handle, motor,
        REVOLUTIONS_PER_TICK, 0, 0);
  }

  /** Opens the controller, enables the robot and waits for the controller to see it. */
  private static long enabled(OrvexQuadSim sim) {
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
    RobotSim.setEnabled(true);
    Poll.until("active heartbeat", 2000, sim::isHeartbeatActive);
    return handle;
  }

  @Test
  void queriesReportTheInitialState() {
    new OrvexQuadSim(DEVICE);
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
    String out = NativeStdout.capture(() -> {
      assertEquals(DEVICE, OrvexQuadJNI.c_OrvexQuad_getID(handle));
      assertEquals("Firmware Version: [1.0.0]",
          OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle));
      assertEquals("Hardware: Orvex Quad, Version: 1",
          OrvexQuadJNI.c_OrvexQuad_getHardwareVersion(handle));
      assertEquals("00000000-00000000-00000005", OrvexQuadJNI.c_OrvexQuad_getSerialNumber(handle));
      assertEquals(25.0, OrvexQuadJNI.c_OrvexQuad_getControllerTemp(handle));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getCurrent(handle, 3));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 0));
      assertEquals(0.0, revolutions(handle, 2));
    });
    assertEquals("", out);
  }

  @Test
  void queriesReportWhatTheSimulationSets() {
    OrvexQuadSim sim = new OrvexQuadSim(DEVICE);
    sim.setFirmwareVersion(3, 2, 255);
    sim.setHardwareVersion(7);
    sim.setSerialNumber(0x12345678, 0xFEDCBA98, 42);
    sim.setTemperature(41.37);
    sim.setCurrentOverride(2, 12.34);
    sim.setRpmOverride(1, 3210);
    sim.setEncoderCount(3, -4096);
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 0x1234, false, 0);
    assertEquals(0x1234, sim.getFrequency());
    String out = NativeStdout.capture(() -> {
      // The frequency reply carries the low byte only.
      assertEquals(0x34, OrvexQuadJNI.c_OrvexQuad_getFrequency(handle));
      assertEquals("Firmware Version: [3.2.255]",
          OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(handle));
      assertEquals("Hardware: Orvex Quad, Version: 7",
          OrvexQuadJNI.c_OrvexQuad_getHardwareVersion(handle));
      assertEquals("12345678-FEDCBA98-0000002A", OrvexQuadJNI.c_OrvexQuad_getSerialNumber(handle));
      assertEquals(41.37, OrvexQuadJNI.c_OrvexQuad_getControllerTemp(handle), 1e-9);
      assertEquals(12.34, OrvexQuadJNI.c_OrvexQuad_getCurrent(handle, 2), 1e-9);
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getCurrent(handle, 1));
      assertEquals(3210.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 1));
      assertEquals(0.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 2));
    });
    assertEquals("", out);
    Poll.until("encoder frame", 2000, () -> revolutions(handle, 3) == -2.0);
    OrvexQuadJNI.c_OrvexQuad_configureMotor(handle, 20000, 2);
    assertEquals(20000, sim.getFrequency());
  }

  /**
   * The motor's getters follow the speed commands the driver sends; how the modelled motor
   * moves, and how often its encoder frames come, is the device library's (tests/system).
   */
  @Test
  void theMotorsGettersFollowTheSpeedCommands() {
    OrvexQuadSim sim = new OrvexQuadSim(DEVICE);
    long handle = enabled(sim);
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 3, 0.5);
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 1, -0.25);
    assertEquals(0.5, sim.getOutput(3));
    assertEquals(-0.25, sim.getOutput(1));
    assertEquals(0.0, sim.getOutput(0));
    Poll.until("motors at speed", 2000, () -> Math.abs(sim.getMotorRpm(3) - 2500.0) < 1.0
        && Math.abs(sim.getMotorRpm(1) + 1250.0) < 1.0);
    assertEquals(HalSimDevices.FREE_CURRENT_AMPS / 2, sim.getMotorCurrent(3), 0.05);
    assertTrue(sim.getEncoderCount(3) > 0 && sim.getEncoderCount(1) < 0);
    assertEquals(0, sim.getEncoderCount(0));
    // The driver's speed is the magnitude.
    assertEquals(1250.0, OrvexQuadJNI.c_OrvexQuad_getRPM(handle, 1), 5.0);
  }

  @Test
  void closingRemovesTheControllerUnlessAnotherReplacedIt() {
    OrvexQuadSim replaced = new OrvexQuadSim(DEVICE);
    OrvexQuadSim sim = new OrvexQuadSim(DEVICE);
    replaced.close();
    assertTrue(sim.isPresent());
    sim.close();
    assertFalse(sim.isPresent());
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
    assertEquals("Device ID could not be obtained\n",
        NativeStdout.capture(() -> OrvexQuadJNI.c_OrvexQuad_getID(handle)));
  }

  @ParameterizedTest
  @ValueSource(ints = {-1, 64})
  void deviceNumbersOutside0To63AreRefused(int deviceNumber) {
    assertThrows(IllegalArgumentException.class, () -> new OrvexQuadSim(deviceNumber));
    assertThrows(IllegalArgumentException.class, () -> new OrvexSmallSim(deviceNumber));
  }

  @Test
  void channelsOutside0To3AndIdentityBytesOutside0To255AreRefused() {
    OrvexQuadSim sim = new OrvexQuadSim(DEVICE);
    assertThrows(IndexOutOfBoundsException.class, () -> sim.getOutput(4));
    assertThrows(IndexOutOfBoundsException.class, () -> sim.setEncoderCount(-1, 0));
    assertThrows(IllegalArgumentException.class, () -> sim.setFirmwareVersion(1, 256, 0));
    assertThrows(IllegalArgumentException.class, () -> sim.setHardwareVersion(-1));
  }

  /** The native side reads every array at the first one's length: any other is refused. */
  @Test
  void replyTimingArraysOfUnequalLengthsAreRefused() {
    assertThrows(IllegalArgumentException.class,
        () -> HalSimDevices.setReplyTimings(DEVICE, new boolean[0], new long[1], new int[1]));
    assertThrows(IllegalArgumentException.class,
        () -> HalSimDevices.setReplyTimings(DEVICE, new boolean[2], new long[1], new int[2]));
    assertThrows(IllegalArgumentException.class,
        () -> HalSimDevices.setReplyTimings(DEVICE, new boolean[2], new long[2], new int[3]));
  }
}
