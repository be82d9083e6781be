package com.brevant.frc.simcontrol;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * The simulated platform's I2C bus seen from Java: the transfers made, the ports opened and
 * closed, and the Venli board model (inputs, presence) or scripted read bytes.
 */
public final class HalSimI2c {
  static {
    System.loadLibrary("OrvexSimControlJNI");
  }

  private HalSimI2c() {}

  /** The I2C port the board is on. */
  public static final int BOARD_PORT = 1;
  /** The board's converter's I2C address. */
  public static final int BOARD_ADDRESS = 0x48;

  /** One HAL_WriteI2C or HAL_ReadI2C call. */
  public record Transfer(boolean write, int port, int address, int count, byte[] bytes,
      int result) {
    @Override
    public boolean equals(Object other) {
      return other instanceof Transfer t && write == t.write && port == t.port
          && address == t.address && count == t.count && Arrays.equals(bytes, t.bytes)
          && result == t.result;
    }

    @Override
    public int hashCode() {
      return Arrays.hashCode(bytes) * 31 + count;
    }

    @Override
    public String toString() {
      return (write ? "write " : "read ") + Arrays.toString(bytes) + " -> " + result;
    }
  }

  /** Write and read transfers, oldest first. */
  public static List<Transfer> transfers() {
    int[] flat = transfersFlat();
    List<Transfer> transfers = new ArrayList<>();
    for (int i = 0; i < flat.length; ) {
      byte[] bytes = new byte[flat[i + 5]];
      for (int b = 0; b < bytes.length; b++) {
        bytes[b] = (byte) flat[i + 6 + b];
      }
      transfers.add(new Transfer(flat[i] != 0, flat[i + 1], flat[i + 2], flat[i + 3], bytes,
          flat[i + 4]));
      i += 6 + bytes.length;
    }
    return transfers;
  }

  /** Forgets the transfers made so far. */
  public static native void clearTransfers();

  /** The ports passed to HAL_InitializeI2C, oldest first. */
  public static native int[] openedPorts();

  /** The ports passed to HAL_CloseI2C, oldest first. */
  public static native int[] closedPorts();

  /** The next read takes these bytes and succeeds. */
  public static void queueRead(int... bytes) {
    Objects.requireNonNull(bytes, "bytes");
    byte[] data = new byte[bytes.length];
    for (int i = 0; i < bytes.length; i++) {
      data[i] = (byte) bytes[i];
    }
    queueRead(data);
  }

  /** As {@link #queueRead(int...)}. */
  public static void queueRead(byte[] bytes) {
    queueReadData(Objects.requireNonNull(bytes, "bytes"));
  }

  private static native void queueReadData(byte[] bytes);

  /** Puts the board on the bus or takes it off; while off every transfer fails. */
  public static native void setBoardPresent(boolean present);

  /** Voltage of converter input 0-3 against ground. */
  public static native void setInputVoltage(int input, double volts);

  /** Board present with all inputs at 0 V, nothing recorded or queued. */
  public static native void reset();

  private static native int[] transfersFlat();
}
