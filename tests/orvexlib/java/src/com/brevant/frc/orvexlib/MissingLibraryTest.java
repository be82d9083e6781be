package com.brevant.frc.orvexlib;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Test;

/**
 * Run in a virtual machine whose library path has no OrvexLib: the first open fails with the
 * error that names this platform and the supported ones, as the driver's classes do.
 */
class MissingLibraryTest {
  @Test
  void firstOpenThrowsTheErrorNamingThePlatform() {
    UnsatisfiedLinkError error = assertThrows(UnsatisfiedLinkError.class, () -> new OrvexQuad(1));
    String platform = NativeLibrary.platformName(System.getProperty("os.name"),
        System.getProperty("os.arch"));
    String start = "OrvexLib could not load its native library on " + platform + " (";
    assertEquals(start, error.getMessage().substring(0, start.length()));
    assertEquals(UnsatisfiedLinkError.class, error.getCause().getClass());
  }

  @Test
  void onAnUnsupportedPlatformSaysWhichAreSupported() {
    UnsatisfiedLinkError cause = new UnsatisfiedLinkError("no OrvexLib in java.library.path");
    UnsatisfiedLinkError error = NativeLibrary.failure("FreeBSD", "amd64", cause);
    assertEquals("OrvexLib does not support FreeBSD amd64 (unknown) yet: its native"
        + " library is built only for " + String.join(", ", NativeLibrary.SUPPORTED) + ".",
        error.getMessage());
    assertSame(cause, error.getCause());
  }
}
