import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.sim.OrvexQuadSim;

/**
 * A robot program in miniature, built from the published artifacts alone: places a simulated
 * four-channel controller with firmware 1.4.12, opens it through the driver and prints the
 * firmware text it reads back.
 */
public final class ReadFirmware {
  private ReadFirmware() {}

  public static void main(String[] args) {
    OrvexQuadSim simulated = new OrvexQuadSim(1);
    simulated.setFirmwareVersion(1, 4, 12);
    long quad = OrvexQuadJNI.c_OrvexQuad_create(1, 1000, false, 0);
    System.out.println("read: " + OrvexQuadJNI.c_OrvexQuad_getFirmwareVersion(quad));
    // The driver's heartbeat thread runs until the process ends.
    System.exit(0);
  }
}
