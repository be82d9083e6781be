package com.brevant.frc.jni;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Test;

/**
 * Run in a virtual machine whose library path has no OrvexDriver: the first use of a driver
 * class fails with the error that names this platform and the supported ones.
 */
class MissingLibraryTest {
  @Test
  void firstUseThrowsTheErrorNamingThePlatform() {
    UnsatisfiedLinkError error =
        assertThrows(UnsatisfiedLinkError.class, () -> OrvexQuadJNI.c_OrvexQuad_getID(0));
    String platform = NativeLibrary.platformName(System.getProperty("os.name"),
        System.getProperty("os.arch"));
    String start = "OrvexDriver could not load its native library on " + platform + " (";
    assertEquals(start, error.getMessage().substring(0, start.length()));
    assertEquals(UnsatisfiedLinkError.class, error.getCause().getClass());
  }
}
