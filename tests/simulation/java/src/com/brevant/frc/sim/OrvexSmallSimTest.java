package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.jni.OrvexSmallEncoderJNI;
import com.brevant.frc.jni.OrvexSmallJNI;
import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * OrvexSmallSim answering the driver's OrvexSmallJNI and OrvexSmallEncoderJNI calls. Each query
 * takes 0.1 s, so the cases ask few.
 */
class OrvexSmallSimTest {
  private static final int DEVICE = 9;

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
    RobotSim.reset();
    // The driver's classes under test on real time: each reply is on the bus exactly the
    // driver's pause after its request, however its threads share the bus.
    RobotSim.setWireModelled(false);
  }

  @Test
  void queriesReportWhatTheSimulationSets() {
    OrvexSmallSim sim = new OrvexSmallSim(DEVICE);
    sim.setFirmwareVersion(4, 0, 17);
    sim.setHardwareVersion(9);
    sim.setSerialNumber(0xCAFE, 0, 0x80000000);
    sim.setCurrentOverride(300); // whole amps over two bytes: 255 + 45
    sim.setEncoderCount(-123456);
    long handle = OrvexSmallJNI.c_OrvexSmall_create(DEVICE, 700, false);
    assertEquals(700, sim.getFrequency());
    String[] texts = new String[3];
    String out = NativeStdout.capture(() -> {
      assertEquals(DEVICE, OrvexSmallJNI.c_OrvexSmall_getID(handle));
      assertEquals(700 & 0xFF, OrvexSmallJNI.c_OrvexSmall_getFrequency(handle));
      texts[0] = OrvexSmallJNI.c_OrvexSmall_getFirmwareVersion(handle);
      texts[1] = OrvexSmallJNI.c_OrvexSmall_getHardwareVersion(handle);
      texts[2] = OrvexSmallJNI.c_OrvexSmall_getSerialNumber(handle);
      assertEquals(300.0, OrvexSmallJNI.c_OrvexSmall_getCurrent(handle));
      assertEquals(-61728.0,
          OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getEncoderDistance(handle, 0.5, 0, 0));
    });
    assertEquals("", out);
    assertEquals("Firmware Version: [4.0.17]", texts[0]);
    assertEquals("Hardware: Orvex Small, Version: 9", texts[1]);
    assertEquals("0000CAFE-00000000-80000000", texts[2]);
  }

  @Test
  void theMotorRunsFromTheSpeedCommandsAndTheEncoderCountsItsTurns() {
    OrvexSmallSim sim = new OrvexSmallSim(DEVICE);
    long handle = OrvexSmallJNI.c_OrvexSmall_create(DEVICE, 1000, false);
    RobotSim.setEnabled(true);
    Poll.until("active heartbeat", 2000, sim::isHeartbeatActive);
    OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(handle, -0.3);
    assertEquals(-0.3, sim.getOutput(), 1e-9);
    Poll.until("motor at speed", 2000, () -> Math.abs(sim.getMotorRpm() + 1500.0) < 1.0);
    assertEquals(HalSimDevices.FREE_CURRENT_AMPS * 0.3, sim.getMotorCurrent(), 0.05);
    // The reply carries the count when the request arrived.
    int before = sim.getEncoderCount();
    double ticks =
        OrvexSmallEncoderJNI.c_OrvexSmallEncoder_getEncoderDistance(handle, 1.0, 0, 0);
    int after = sim.getEncoderCount();
    assertTrue(ticks <= before && ticks >= after, before + " >= " + ticks + " >= " + after);
    OrvexSmallJNI.c_OrvexSmall_disableMotor(handle);
    assertEquals(0.0, sim.getOutput());
  }
}
