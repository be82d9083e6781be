package com.brevant.frc.sim;

import java.util.Objects;

/**
 * The simulated Venli sensor board on I2C port 1: an analog converter with four inputs whose
 * voltages the program sets. The driver's readings follow them: opened with
 * {@code VenliJNI.c_initializeI2C(VenliSim.REFERENCE_VOLTAGE)}, {@code VenliJNI.c_getVoltage}
 * reports each input's voltage to one count (1 mV) and {@code c_getRawValue} its millivolts.
 * The board is on the bus from the start; its state is process-wide, so every object of this
 * class acts on the one board.
 */
public class VenliSim {
  static {
    System.loadLibrary("OrvexSimJNI");
  }

  /** Number of analog inputs, 0-3. */
  public static final int INPUTS = 4;
  /**
   * The converter's full scale at the driver's gain, in volts: inputs from 0 up to this read
   * linearly (the highest count, 2047, stands for 2.047 V).
   */
  public static final double FULL_SCALE_VOLTS = 2.048;
  /** The reference voltage that makes the driver's voltages those at the inputs, in volts. */
  public static final float REFERENCE_VOLTAGE = 2.048f;

  /** Puts the board on the bus with all inputs at 0 V. */
  public VenliSim() {
    setConnected(true);
    for (int input = 0; input < INPUTS; input++) {
      setVoltage(input, 0.0);
    }
  }

  /**
   * Sets the voltage of analog input 0-3 against ground, in volts. Conversions made from now on
   * see it.
   */
  public void setVoltage(int input, double volts) {
    setInputVoltage(Objects.checkIndex(input, INPUTS), volts);
  }

  /**
   * Puts the board on the bus or takes it off. While it is off every transfer fails: the
   * driver's open reports no board and its readings are 0.
   */
  public void setConnected(boolean connected) {
    setBoardPresent(connected);
  }

  private static native void setInputVoltage(int input, double volts);

  private static native void setBoardPresent(boolean present);
}
