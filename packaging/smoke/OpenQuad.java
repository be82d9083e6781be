import com.brevant.frc.jni.OrvexQuadJNI;

/**
 * A robot program in miniature, built from the driver's jar alone: opens the four-channel
 * controller at device number 1 and prints whether that worked and the firmware text it reads.
 */
public final class OpenQuad {
  private OpenQuad() {}

  public static void main(String[] args) {
    long quad = OrvexQuadJNI.c_OrvexQuad_create(1, 1000, false, 0);
    System.out.println("opened: " + (quad != 0));
    System.out.println("read: " + OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(quad));
    // The driver's heartbeat thread runs until the process ends.
    System.exit(0);
  }
}
