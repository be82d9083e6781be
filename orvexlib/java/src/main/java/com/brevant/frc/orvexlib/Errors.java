package com.brevant.frc.orvexlib;

/**
 * The exceptions of the device API: each error status of the C functions as the usual Java
 * exception, its message naming what failed and the status's text. Built only on an error, so
 * that reads and commands allocate nothing on their way.
 */
final class Errors {
  private Errors() {}

  /** The exception for an error {@code status} of what {@code context} names. */
  static RuntimeException of(int status, String context) {
    String message = context + ": " + OrvexLibJNI.statusText(status);
    switch (status) {
      case OrvexLibJNI.ERROR_DEVICE_NUMBER:
      case OrvexLibJNI.ERROR_READING:
      case OrvexLibJNI.ERROR_CHANNEL:
      case OrvexLibJNI.ERROR_FREQUENCY:
      case OrvexLibJNI.ERROR_SPEED:
      case OrvexLibJNI.ERROR_ARGUMENT:
      case OrvexLibJNI.ERROR_BOARD:
      case OrvexLibJNI.ERROR_SETTING:
        return new IllegalArgumentException(message);
      default:
        // Open already, the number in use, the bus thread, a closed device: the state of things,
        // not the arguments.
        return new IllegalStateException(message);
    }
  }
}
