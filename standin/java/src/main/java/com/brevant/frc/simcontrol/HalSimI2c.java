package com.brevant.frc.simcontrol;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * The simulated platform's I2C bus seen from Java: the transfers made, the ports opened and
 * closed, scripted read bytes and a bus on which nothing answers. As on WPILib's desktop
 * platform, a transfer runs the port's simulation callbacks (where the simulated sensor board
 * of {@code HalSimDevices} answers) and returns 0.
 */
public final class HalSimI2c {
  static {
    System.loadLibrary("OrvexSimControlJNI");
  }

  private HalSimI2c() {}

  /** One HAL_WriteI2C or HAL_ReadI2C call; its result is 0, or -1 for a failed transfer. */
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

  /** The next read takes these bytes in place of the port's devices, and succeeds. */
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

  /**
   * Whether transfers find a device that acknowledges them (true at start). Unacknowledged, every
   * transfer fails and reaches no device, as on a real bus where nothing answers the address;
   * WPILib's desktop platform never fails one.
   */
  public static native void setAcknowledged(boolean acknowledged);

  /** Transfers acknowledged, nothing recorded, queued or set to fail. */
  public static native void reset();

  private static native int[] transfersFlat();
}
