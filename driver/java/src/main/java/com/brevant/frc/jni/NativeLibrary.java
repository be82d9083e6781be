package com.brevant.frc.jni;

import java.util.List;
import java.util.Locale;

/**
 * Loads the native driver library for the driver classes. Where it cannot be loaded, the error
 * says which platform the program runs on and which platforms this package has the library
 * for, in place of the virtual machine's bare "no OrvexDriver in java.library.path".
 */
final class NativeLibrary {
  /** The platforms, in WPILib's names, that this package ships the native library for. */
  static final List<String> SUPPORTED = List.of("linuxathena", "linuxx86-64", "linuxarm64",
      "windowsx86-64", "linuxsystemcore");

  private NativeLibrary() {}

  /** Loads OrvexDriver, or throws the error described above. */
  static void load() {
    try {
      System.loadLibrary("OrvexDriver");
    } catch (UnsatisfiedLinkError error) {
      throw failure(System.getProperty("os.name", ""), System.getProperty("os.arch", ""), error);
    }
  }

  /**
   * The error to throw when the library did not load on the platform of these {@code os.name}
   * and {@code os.arch} values: one sentence, with the virtual machine's error as its cause.
   */
  static UnsatisfiedLinkError failure(String osName, String osArch, UnsatisfiedLinkError cause) {
    String platform = platformName(osName, osArch);
    String supported = String.join(", ", SUPPORTED);
    String message;
    if (SUPPORTED.contains(platform)) {
      message = String.format("OrvexDriver could not load its native library on %s (%s %s),"
          + " a platform it supports (%s): %s", platform, osName, osArch, supported,
          cause.getMessage());
    } else {
      message = String.format("OrvexDriver does not support %s %s (%s) yet: its native library"
          + " is built only for %s.", osName, osArch, platform, supported);
    }
    UnsatisfiedLinkError error = new UnsatisfiedLinkError(message);
    error.initCause(cause);
    return error;
  }

  /**
   * WPILib's name of the platform of these {@code os.name} and {@code os.arch} values (for
   * example {@code windowsx86-64}); "unknown" where it has none.
   */
  static String platformName(String osName, String osArch) {
    String os = osName.toLowerCase(Locale.ROOT);
    String arch = osArch.toLowerCase(Locale.ROOT);
    boolean x86 = arch.equals("amd64") || arch.equals("x86_64");
    boolean arm64 = arch.equals("aarch64") || arch.equals("arm64");
    if (os.startsWith("mac")) {
      return "osxuniversal";
    }
    if (os.startsWith("windows")) {
      return x86 ? "windowsx86-64" : arm64 ? "windowsarm64" : "unknown";
    }
    if (os.startsWith("linux")) {
      // The one 32-bit ARM Linux of FRC is the roboRIO's.
      return x86 ? "linuxx86-64" : arm64 ? "linuxarm64" : arch.equals("arm") ? "linuxathena"
          : "unknown";
    }
    return "unknown";
  }
}
