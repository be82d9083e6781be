package com.brevant.frc.sim;

import java.util.Objects;

/**
 * The simulated Venli sensor board on I2C port 1: an analog converter with four inputs whose
 * voltages the program sets. The driver's readings follow them: opened with
 * {@code VenliJNI.c_initializeI2C(VenliSim.REFERENCE_VOLTAGE)}, {@code VenliJNI.c_getVoltage}
 * reports each input's voltage to one count (1 mV) and {@code c_getRawValue} its millivolts.
 * The board lives in the device library ({@link HalSimDevices}) and answers through the
 * platform's I2C simulation callbacks, on WPILib's desktop platform as on ours. Its state is
 * process-wide, so every object of this class acts on the one board.
 */
public class VenliSim {
  /** Number of analog inputs, 0-3. */
  public static final int INPUTS = HalSimDevices.BOARD_INPUTS;
  /**
   * The converter's full scale at the driver's gain, in volts: inputs from 0 up to this read
   * linearly (the highest count, 2047, stands for 2.047 V).
   */
  public static final double FULL_SCALE_VOLTS = 2.048;
  /** The reference voltage that makes the driver's voltages those at the inputs, in volts. */
  public static final float REFERENCE_VOLTAGE = 2.048f;

  /** Puts the board on the bus with all inputs at 0 V. */
  public VenliSim() {
    for (int input = 0; input < INPUTS; input++) {
      setVoltage(input, 0.0);
    }
    setConnected(true);
  }

  /**
   * Sets the voltage of analog input 0-3 against ground, in volts. Conversions made from now on
   * see it.
   *
   * @param input the input, 0 to 3
   * @param volts the voltage in volts ({@link #FULL_SCALE_VOLTS} gives the range the driver reads)
   * @throws IndexOutOfBoundsException for an input outside 0-3
   */
  public void setVoltage(int input, double volts) {
    HalSimDevices.setBoardVoltage(Objects.checkIndex(input, INPUTS), volts);
  }

  /**
   * Puts the board on the bus or takes it off; put back on, it starts as at power-up with its
   * inputs as they were. While it is off the board answers nothing, but on WPILib's desktop
   * platform, and on ours, the driver's transfers still succeed, since the platform's simulation
   * reports every I2C transfer done: {@code c_initializeI2C} still reports a board and the
   * readings are 0.
   *
   * @param connected true to put the board on the bus, false to take it off
   */
  public void setConnected(boolean connected) {
    HalSimDevices.setBoardConnected(connected);
  }
}
