package com.brevant.frc.sim;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.jni.VenliJNI;
import com.brevant.frc.simcontrol.HalSim;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** VenliSim's inputs read back through VenliJNI. */
class VenliSimTest {
  // One count of the converter at the driver's gain, in volts.
  private static final double COUNT_VOLTS = VenliSim.FULL_SCALE_VOLTS / 2048;

  private VenliSim sensor;

  @BeforeEach
  void openBoard() {
    HalSim.reset();
    RobotSim.reset();
    sensor = new VenliSim();
    assertTrue(VenliJNI.c_initializeI2C(VenliSim.REFERENCE_VOLTAGE));
  }

  /** Each input's voltage reaches its own input; how the board converts it is tests/system's. */
  @Test
  void eachInputReadsItsOwnVoltage() {
    double[] volts = {0.1, 0.7, 1.3, 1.9};
    for (int input = 0; input < volts.length; input++) {
      sensor.setVoltage(input, volts[input]);
    }
    for (int input = 0; input < volts.length; input++) {
      assertEquals(volts[input], VenliJNI.c_getVoltage(input), COUNT_VOLTS, "input " + input);
    }
  }

  // The registers as the board holds them, unsigned: the driver's configuration of a conversion,
  // and the power-up value after the board is put back on the bus.
  @Test
  void theBoardHoldsTheDriversConfigurationAndPowersUpWhenPutBack() {
    VenliJNI.c_getRawValue(2);
    assertEquals(0xE480, HalSimDevices.boardRegister(1));
    sensor.setConnected(false);
    sensor.setConnected(true);
    assertEquals(0x8583, HalSimDevices.boardRegister(1));
    assertEquals(0, HalSimDevices.boardRegister(4));
  }

  // The platform's simulation reports every I2C transfer done, so the driver still finds a
  // board; what it reads is the zeros it started with.
  @Test
  void aDisconnectedBoardReadsZeroAndKeepsItsInputs() {
    sensor.setVoltage(0, 1.5);
    sensor.setConnected(false);
    assertFalse(HalSimDevices.boardConnected());
    assertTrue(VenliJNI.c_initializeI2C(VenliSim.REFERENCE_VOLTAGE));
    assertEquals(0.0f, VenliJNI.c_getVoltage(0));
    sensor.setConnected(true);
    assertEquals(1.5, VenliJNI.c_getVoltage(0), COUNT_VOLTS);
  }
}
