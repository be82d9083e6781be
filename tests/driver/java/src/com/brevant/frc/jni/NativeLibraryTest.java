package com.brevant.frc.jni;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** The error the driver classes throw where the native library does not load. */
class NativeLibraryTest {
  private static final UnsatisfiedLinkError CAUSE =
      new UnsatisfiedLinkError("no OrvexDriver in java.library.path: /nowhere");

  @ParameterizedTest
  @CsvSource({
      "Linux, amd64, linuxx86-64",
      "Linux, arm, linuxathena",
      "Linux, aarch64, linuxarm64",
      "Windows 11, amd64, windowsx86-64",
      "Windows 10, aarch64, windowsarm64",
      "Mac OS X, aarch64, osxuniversal",
      "Mac OS X, x86_64, osxuniversal",
      "FreeBSD, amd64, unknown",
      "Linux, riscv64, unknown",
  })
  void namesThePlatformAsWpilibDoes(String osName, String osArch, String platform) {
    assertEquals(platform, NativeLibrary.platformName(osName, osArch));
  }

  @Test
  void onAnUnsupportedPlatformSaysInOneSentenceThatItIsNotSupportedAndWhatIs() {
    UnsatisfiedLinkError error = NativeLibrary.failure("Windows 11", "aarch64", CAUSE);
    assertEquals("OrvexDriver does not support Windows 11 aarch64 (windowsarm64) yet: its native"
        + " library is built only for linuxathena, linuxx86-64, linuxarm64, windowsx86-64,"
        + " osxuniversal, linuxsystemcore.", error.getMessage());
    assertSame(CAUSE, error.getCause());
  }

  @Test
  void onAMacNamesTheUniversalPlatformAsSupported() {
    UnsatisfiedLinkError error = NativeLibrary.failure("Mac OS X", "aarch64", CAUSE);
    assertEquals("OrvexDriver could not load its native library on osxuniversal (Mac OS X aarch64),"
        + " a platform it supports (linuxathena, linuxx86-64, linuxarm64, windowsx86-64,"
        + " osxuniversal, linuxsystemcore): " + CAUSE.getMessage(), error.getMessage());
  }

  @Test
  void onASupportedPlatformNamesItAndKeepsTheReason() {
    UnsatisfiedLinkError error = NativeLibrary.failure("Linux", "amd64", CAUSE);
    assertEquals("OrvexDriver could not load its native library on linuxx86-64 (Linux amd64), a"
        + " platform it supports (linuxathena, linuxx86-64, linuxarm64, windowsx86-64,"
        + " osxuniversal, linuxsystemcore): " + CAUSE.getMessage(),
        error.getMessage());
    assertSame(CAUSE, error.getCause());
  }

  /**
   * The platforms the message names are those the package ships a release library for: the
   * classifiers of the platform rows of packaging/platforms.txt, without the debug ones.
   */
  @Test
  void supportedPlatformsAreThoseOfThePackage() throws IOException {
    List<String> platforms = Files.readAllLines(Path.of(System.getProperty("orvex.platforms")))
        .stream().map(line -> line.replaceAll("#.*", "").trim().split("\\s+"))
        .filter(fields -> fields.length > 3 && fields[0].equals("platform")
            && fields[3].equals("release"))
        .map(fields -> fields[1]).distinct().toList();
    assertEquals(platforms, NativeLibrary.SUPPORTED);
  }
}
