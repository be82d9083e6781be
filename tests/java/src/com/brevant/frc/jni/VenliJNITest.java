package com.brevant.frc.jni;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.sim.HalSimDevices;
import com.brevant.frc.simcontrol.HalSimI2c;
import com.brevant.frc.simcontrol.NativeStdout;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** VenliJNI through the JVM, against the simulated board (1 mV a count after initialising). */
class VenliJNITest {
  @BeforeEach
  void resetBus() {
    HalSimI2c.reset();
    HalSimDevices.removeAll();
    HalSimDevices.setBoardConnected(true);
  }

  @ParameterizedTest(name = "reference {0} V, input {1} V")
  @CsvSource({"3.3, 1.024, 1.649999976158142", "5.0, 2.047, 4.99755859375"})
  void voltagesScaleWithTheReferenceVoltageInSinglePrecision(float reference, double input,
      float expected) {
    assertTrue(VenliJNI.c_initializeI2C(reference));
    HalSimDevices.setBoardVoltage(2, input);
    assertEquals(Math.round(input * 1000), VenliJNI.c_getRawValue(2));
    assertEquals(expected, VenliJNI.c_getVoltage(2));
  }

  @Test
  void initializeWithoutBoardGivesFalseAndPrintsNothing() {
    HalSimI2c.setAcknowledged(false);  // nothing answers on the bus
    boolean[] answered = {true};
    String out = NativeStdout.capture(() -> answered[0] = VenliJNI.c_initializeI2C(5.0f));
    assertFalse(answered[0]);
    assertEquals("", out);
    assertArrayEquals(new int[] {HalSimDevices.BOARD_PORT}, HalSimI2c.openedPorts());
  }

  @ParameterizedTest(name = "channel {0}")
  @CsvSource({"0, 100", "256, 100", "3, 400", "4, 0", "-1, 0"})
  void channelsKeepTheirLow8BitsUnsigned(int channel, int raw) {
    VenliJNI.c_initializeI2C(5.0f);
    for (int input = 0; input < 4; input++) {
      HalSimDevices.setBoardVoltage(input, 0.1 * (input + 1));
    }
    HalSimI2c.clearTransfers();
    assertEquals(raw, VenliJNI.c_getRawValue(channel));
    // Channels above 3 are not converted at all.
    assertEquals(raw == 0, HalSimI2c.transfers().isEmpty());
  }

  @Test
  void closeReleasesThePort() {
    VenliJNI.c_closeI2C();
    assertArrayEquals(new int[] {HalSimDevices.BOARD_PORT}, HalSimI2c.closedPorts());
  }
}
