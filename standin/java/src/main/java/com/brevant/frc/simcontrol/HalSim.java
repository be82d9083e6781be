package com.brevant.frc.simcontrol;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * The simulated platform (libwpiHal.so, libwpiHald.so in Debug builds) seen from Java: what the
 * driver sent, and what the platform answers. For tests only; the state is process-wide and
 * heartbeat threads keep adding frames, so filter by identifier or by {@link
 * SentFrame#fromThisThread}. Like every simulation class, it throws NullPointerException for a
 * null argument before anything reaches the native side.
 */
public final class HalSim {
  static {
    System.loadLibrary("OrvexSimControlJNI");
  }

  private HalSim() {}

  /** One frame sent through HAL_CAN_SendMessage. */
  public record SentFrame(int identifier, byte[] data, int length, int periodMs,
      boolean fromThisThread) {
    /** The message's API number, bits 6-15 of the identifier. */
    public int api() {
      return (identifier >> 6) & 0x3FF;
    }

    /** The device number it was sent to, bits 0-5 of the identifier. */
    public int deviceNumber() {
      return identifier & 0x3F;
    }
  }

  /** One HAL_InitializeCAN call. */
  public record Open(int manufacturer, int deviceId, int deviceType, int handle) {}

  /**
   * The platform calls, each named after its HAL_ function, in the order of standin/control/HalSim.h's Call.
   */
  public enum Call {
    INITIALIZE_CAN, CLEAN_CAN, SEND_MESSAGE, RECEIVE_MESSAGE, READ_CAN_PACKET_LATEST,
    GET_SYSTEM_ACTIVE, INITIALIZE_I2C, WRITE_I2C, READ_I2C, CLOSE_I2C
  }

  /**
   * How the platform reports the robot enabled: HAL_GetSystemActive on the 2026 generation,
   * HAL_GetOutputsEnabled on 2027.
   */
  public enum SystemActive {
    /** The robot is disabled. */
    INACTIVE,
    /** The robot is enabled. */
    ACTIVE,
    /** In every thread, the first call of each pair answers active, the second not. */
    ACTIVE_THEN_INACTIVE
  }

  private static final int FRAME_FIELDS = 5;
  private static final int OPEN_FIELDS = 4;

  /** Every frame sent so far, oldest first. */
  public static List<SentFrame> sentFrames() {
    long[] flat = sentFramesFlat();
    List<SentFrame> frames = new ArrayList<>();
    for (int i = 0; i < flat.length; i += FRAME_FIELDS) {
      byte[] data = new byte[8];
      for (int b = 0; b < 8; b++) {
        data[b] = (byte) (flat[i + 1] >>> (8 * b));
      }
      frames.add(new SentFrame((int) flat[i], data, (int) flat[i + 2], (int) flat[i + 3],
          flat[i + 4] != 0));
    }
    return frames;
  }

  /** The frames sent to one identifier, by any thread. */
  public static List<SentFrame> sentTo(int identifier) {
    return sentFrames().stream().filter(f -> f.identifier() == identifier).toList();
  }

  /** The frames the calling Java thread sent (leaves out heartbeat threads). */
  public static List<SentFrame> sentOnThisThread() {
    return sentFrames().stream().filter(SentFrame::fromThisThread).toList();
  }

  /** Forgets the frames sent so far. */
  public static native void clearSentFrames();

  /** Queues a reply (status 0, length 8) for receives of {@code identifier}. */
  public static void queueReply(int identifier, int... bytes) {
    queueReply(identifier, 0, 8, toBytes(bytes));
  }

  /**
   * Queues a reply for receives of {@code identifier}: the status the receive reports, the
   * length it reports, and up to 8 data bytes (the rest 0). Each receive takes the oldest.
   */
  public static void queueReply(int identifier, int status, int length, byte[] data) {
    queueReplyData(identifier, status, length, Objects.requireNonNull(data, "data"));
  }

  /** The latest periodic frame of (handle, API number) that the platform holds. */
  public static void setLatestFrame(int handle, int apiId, int... bytes) {
    setLatestFrame(handle, apiId, toBytes(bytes));
  }

  /** As {@link #setLatestFrame(int, int, int...)}, with up to 8 data bytes (the rest 0). */
  public static void setLatestFrame(int handle, int apiId, byte[] data) {
    setLatestFrameData(handle, apiId, Objects.requireNonNull(data, "data"));
  }

  /**
   * The next call of {@code call}, from any thread, throws a C++ std::runtime_error. A heartbeat
   * thread that takes it ends the process: tests aim their faults with
   * {@link #throwOnNextCallOnThisThread} or {@link #throwOnNextCallFor}.
   */
  public static void throwOnNextCall(Call call) {
    throwOnNextCall(call.ordinal());
  }

  /** As {@link #throwOnNextCall}, for the calling thread's next call of {@code call} only. */
  public static void throwOnNextCallOnThisThread(Call call) {
    throwOnNextCallOnThisThread(call.ordinal());
  }

  /**
   * As {@link #throwOnNextCall}, for the next send of {@code identifier} or receive asking for
   * it only; other calls carry no identifier and never take this fault.
   */
  public static void throwOnNextCallFor(Call call, int identifier) {
    throwOnNextCallFor(call.ordinal(), identifier);
  }

  private static native void throwOnNextCall(int call);

  private static native void throwOnNextCallOnThisThread(int call);

  private static native void throwOnNextCallFor(int call, int identifier);

  /** How the platform reports the robot enabled from now on (inactive at load). */
  public static void setSystemActive(SystemActive state) {
    setSystemActive(state.ordinal());
  }

  private static native void setSystemActive(int state);

  /** The handle the next HAL_InitializeCAN returns (then counting up, skipping 0). */
  public static native void setNextHandle(int handle);

  /** The HAL_InitializeCAN calls so far, oldest first. */
  public static List<Open> opens() {
    int[] flat = opensFlat();
    List<Open> opens = new ArrayList<>();
    for (int i = 0; i < flat.length; i += OPEN_FIELDS) {
      opens.add(new Open(flat[i], flat[i + 1], flat[i + 2], flat[i + 3]));
    }
    return opens;
  }

  /** The handles released through HAL_CleanCAN, oldest first. */
  public static native int[] releases();

  /**
   * Switches recording on or off: the frames sent, the opens and releases, the latest-frame
   * reads and the I2C transfers. On at load; a simulation that reads none of it can switch it
   * off.
   */
  public static native void setRecording(boolean on);

  /**
   * How many entries each record keeps, the newest ones: 10000 at load, so that a long
   * simulation runs in flat memory. A test that needs more of them raises it.
   */
  public static void setRecordLimit(int entries) {
    if (entries < 0) {
      throw new IllegalArgumentException("negative record limit " + entries);
    }
    setRecordLimitTo(entries);
  }

  /**
   * Back to the state at load: nothing recorded or queued, system inactive, handles from 1,
   * recording on with 10000 entries a record.
   */
  public static native void reset();

  private static native void setRecordLimitTo(int entries);

  private static native void queueReplyData(int identifier, int status, int length, byte[] data);

  private static native void setLatestFrameData(int handle, int apiId, byte[] data);

  private static native long[] sentFramesFlat();

  private static native int[] opensFlat();

  private static byte[] toBytes(int... values) {
    Objects.requireNonNull(values, "bytes");
    byte[] bytes = new byte[values.length];
    for (int i = 0; i < values.length; i++) {
      bytes[i] = (byte) values[i];
    }
    return bytes;
  }
}
