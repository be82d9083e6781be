import com.brevant.frc.orvexlib.OrvexQuad;

/**
 * A robot program in miniature, built from the device API's jar alone: opens the four-channel
 * controller at device number 1 and prints its firmware text and that reading's state (nothing
 * answers: never received).
 */
public final class OpenOrvexLib {
  private OpenOrvexLib() {}

  public static void main(String[] args) {
    try (OrvexQuad quad = new OrvexQuad(1)) {
      System.out.println("opened: " + quad);
      System.out.println("read: \"" + quad.getFirmwareVersion() + "\", current "
          + quad.getState(OrvexQuad.Signal.CURRENT_AMPS, 0));
    }
  }
}
