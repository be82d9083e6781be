package com.brevant.frc.simcontrol;

import java.nio.charset.StandardCharsets;
import java.util.Objects;

/**
 * Captures what native code writes to standard output (file descriptor 1), which
 * {@link System#setOut} never sees: the driver's lines go through C++ std::cout.
 */
public final class NativeStdout {
  static {
    System.loadLibrary("OrvexSimControlJNI");
  }

  private NativeStdout() {}

  /** Runs {@code action} and returns what was written to descriptor 1 meanwhile. */
  public static String capture(Runnable action) {
    Objects.requireNonNull(action, "action");
    start();
    byte[] written;
    try {
      action.run();
    } finally {
      written = stop();
    }
    return new String(written, StandardCharsets.US_ASCII);
  }

  /** Sends descriptor 1 to a temporary file. Not nested. */
  public static native void start();

  /** Puts descriptor 1 back and returns what went to the file. */
  public static native byte[] stop();
}
