package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallJNI;
import com.brevant.frc.jni.VenliJNI;
import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.HalSimI2c;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.function.DoubleConsumer;
import java.util.function.DoubleSupplier;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** The robot's enabled state and the CAN trace, seen through the driver's controllers. */
class RobotSimTest {
  private static final int DEVICE = 11;

  @BeforeEach
  void resetPlatform() {
    HalSim.reset();
    RobotSim.reset();
    // The driver's classes under test on real time: each reply is on the bus exactly the
    // driver's pause after its request, however its threads share the bus.
    RobotSim.setWireModelled(false);
  }

  /** A controller of either model, opened through the driver: its speed and its output. */
  private record Controller(OrvexControllerSim sim, DoubleConsumer speed, DoubleSupplier output) {
    static Controller open(boolean quad) {
      if (quad) {
        OrvexQuadSim sim = new OrvexQuadSim(DEVICE);
        long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
        return new Controller(sim, s -> OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 2, s),
            () -> sim.getOutput(2));
      }
      OrvexSmallSim sim = new OrvexSmallSim(DEVICE);
      long handle = OrvexSmallJNI.c_OrvexSmall_create(DEVICE, 1000, false);
      return new Controller(sim, s -> OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(handle, s),
          sim::getOutput);
    }
  }

  /**
   * The robot's enabled state reaches a controller of either model through the driver's
   * heartbeats; what its watchdog does with commands meanwhile is the device library's
   * (tests/system).
   */
  @ParameterizedTest(name = "four-channel model: {0}")
  @ValueSource(booleans = {true, false})
  void enablingRunsTheMotorsAndDisablingStopsThem(boolean quad) {
    Controller controller = Controller.open(quad);
    RobotSim.setEnabled(true);
    Poll.until("active heartbeat", 2000, controller.sim()::isHeartbeatActive);
    controller.speed().accept(0.6);
    assertEquals(0.6, controller.output().getAsDouble(), 1e-9);

    RobotSim.setEnabled(false);
    Poll.until("watchdog stop", 2000, () -> controller.output().getAsDouble() == 0);
    assertFalse(controller.sim().isHeartbeatActive());
  }

  @Test
  void theTraceHoldsTheFramesBothWays(@TempDir Path folder) throws IOException {
    Path trace = folder.resolve("can.log");
    new OrvexQuadSim(1);
    assertTrue(RobotSim.startCanTrace(trace.toString()));
    long handle = OrvexQuadJNI.c_OrvexQuad_create(1, 1000, false, 3);
    assertEquals(1, OrvexQuadJNI.c_OrvexQuad_getID(handle));
    RobotSim.stopCanTrace();
    List<String> lines = Files.readAllLines(trace);
    String frame = "\\(\\d+\\.\\d{6}\\) can0 ";
    // Configuration of motor 3 at 1000 Hz, the device number query and its reply.
    assertTrue(lines.stream().anyMatch(l -> l.matches(frame + "020C0281#03E8030000000000")),
        String.join("\n", lines));
    assertTrue(lines.stream().anyMatch(l -> l.matches(frame + "020C0001#0000000000000000")));
    assertTrue(lines.stream().anyMatch(l -> l.matches(frame + "020C0041#0100000000000000")));
    int written = lines.size();
    Poll.sleep(50);
    assertEquals(written, Files.readAllLines(trace).size(), "nothing after the stop");
  }

  @Test
  void aTraceThatCannotBeWrittenIsRefused(@TempDir Path folder) {
    assertFalse(RobotSim.startCanTrace(folder.resolve("missing/can.log").toString()));
  }

  @Test
  void recordingIsBoundedAndCanBeSwitchedOffFromJava() {
    long handle = OrvexQuadJNI.c_OrvexQuad_create(DEVICE, 1000, false, 0);
    HalSim.setRecordLimit(3);
    for (int i = 0; i < 10; i++) {
      OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 0, i / 10.0);
    }
    assertEquals(3, HalSim.sentFrames().size());

    HalSim.setRecording(false);
    HalSim.clearSentFrames();
    HalSimI2c.clearTransfers();
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);
    VenliJNI.c_initializeI2C(2.048f);
    assertTrue(HalSim.sentFrames().isEmpty());
    assertTrue(HalSimI2c.transfers().isEmpty());
    assertThrows(IllegalArgumentException.class, () -> HalSim.setRecordLimit(-1));
  }
}
