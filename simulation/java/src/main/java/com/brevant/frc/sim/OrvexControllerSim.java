package com.brevant.frc.sim;

import java.util.HashMap;
import java.util.Map;
import java.util.function.IntPredicate;

/**
 * What the simulated controllers of both models have in common: a device number, an identity
 * that the information queries report, the motor frequency last configured, and the heartbeat
 * watchdog. Closing the object removes its controller from the simulated bus.
 *
 * <p>A controller placed at a device number replaces the one there before; the object of the
 * replaced one then acts on the new controller, and its {@link #close} leaves it alone. After
 * {@link #close} or {@link RobotSim#reset} the setters do nothing and the getters return 0 or
 * false.
 */
public abstract class OrvexControllerSim implements AutoCloseable {
  /** Lowest device number a controller can be placed at. */
  public static final int LOWEST_DEVICE_NUMBER = 0;
  /** Highest device number a controller can be placed at. */
  public static final int HIGHEST_DEVICE_NUMBER = 63;

  // The object that placed the controller now at each device number.
  private static final Map<Integer, OrvexControllerSim> placedBy = new HashMap<>();

  private final int deviceNumber;

  /** Places the controller; {@code place} is the platform's call for the model. */
  OrvexControllerSim(int deviceNumber, IntPredicate place) {
    if (deviceNumber < LOWEST_DEVICE_NUMBER || deviceNumber > HIGHEST_DEVICE_NUMBER) {
      throw new IllegalArgumentException("device number " + deviceNumber + " outside 0-63");
    }
    this.deviceNumber = deviceNumber;
    synchronized (placedBy) {
      place.test(deviceNumber);
      placedBy.put(deviceNumber, this);
    }
  }

  /**
   * The CAN device number the controller answers at.
   *
   * @return the device number, 0 to 63
   */
  public int getDeviceNumber() {
    return deviceNumber;
  }

  /**
   * Whether a controller is placed at this object's device number.
   *
   * @return true if a controller of either model is placed there, also one that replaced this
   *     object's
   */
  public boolean isPresent() {
    return HalSimDevices.present(deviceNumber);
  }

  /**
   * Sets the firmware version the firmware query reports (initially 1.0.0).
   *
   * @param major the major version, 0 to 255
   * @param minor the minor version, 0 to 255
   * @param patch the patch version, 0 to 255
   * @throws IllegalArgumentException if a part is outside 0-255
   */
  public void setFirmwareVersion(int major, int minor, int patch) {
    HalSimDevices.setFirmwareVersion(deviceNumber, unsignedByte(major), unsignedByte(minor),
        unsignedByte(patch));
  }

  /**
   * Sets the hardware version the hardware query reports (initially 1).
   *
   * @param version the hardware version, 0 to 255
   * @throws IllegalArgumentException if the version is outside 0-255
   */
  public void setHardwareVersion(int version) {
    HalSimDevices.setHardwareVersion(deviceNumber, unsignedByte(version));
  }

  /**
   * The three 32-bit words of the serial number, each taken as unsigned (initially 0, 0 and the
   * device number). The driver shows them as eight hex digits each.
   *
   * @param first the first word, taken as an unsigned 32-bit pattern
   * @param second the second word, taken as an unsigned 32-bit pattern
   * @param third the third word, taken as an unsigned 32-bit pattern
   */
  public void setSerialNumber(int first, int second, int third) {
    HalSimDevices.setSerialNumber(deviceNumber, first, second, third);
  }

  /**
   * The motor frequency of the last configure command the controller received.
   *
   * @return the frequency in hertz, 0 to 65535; 0 before any configure command
   */
  public int getFrequency() {
    return HalSimDevices.frequency(deviceNumber);
  }

  /**
   * Whether the controller drives its motors: an active heartbeat (robot enabled) came within
   * the last {@value HalSimDevices#WATCHDOG_TIMEOUT_MS} ms.
   *
   * @return true while the watchdog lets the motors run
   */
  public boolean isHeartbeatActive() {
    return HalSimDevices.heartbeatActive(deviceNumber);
  }

  /**
   * Makes the controller answer its requests with these timings, one per request answered,
   * cycled through request by request: late, every other time, twice, or late then on time. No
   * timings: on time, the model's pause after the request.
   *
   * @param timings the timings to cycle through
   * @throws NullPointerException if {@code timings} or one of them is null
   */
  public void setReplyTimings(ReplyTiming... timings) {
    boolean[] sent = new boolean[timings.length];
    long[] extra = new long[timings.length];
    int[] copies = new int[timings.length];
    for (int i = 0; i < timings.length; ++i) {
      sent[i] = timings[i].isSent();
      extra[i] = timings[i].getExtraDelayMicros();
      copies[i] = timings[i].getCopies();
    }
    HalSimDevices.setReplyTimings(deviceNumber, sent, extra, copies);
  }

  /** Removes the controller from the simulated bus, unless another object has replaced it. */
  @Override
  public void close() {
    synchronized (placedBy) {
      if (placedBy.get(deviceNumber) == this) {
        placedBy.remove(deviceNumber);
        HalSimDevices.remove(deviceNumber);
      }
    }
  }

  /** Forgets which objects placed the controllers: the platform has removed them all. */
  static void forgetAll() {
    synchronized (placedBy) {
      placedBy.clear();
    }
  }

  private static int unsignedByte(int value) {
    if (value < 0 || value > 255) {
      throw new IllegalArgumentException(value + " outside 0-255");
    }
    return value;
  }
}
