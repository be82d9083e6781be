import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.VenliJNI;
import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.RobotSim;
import com.brevant.frc.sim.VenliSim;
import com.brevant.frc.simcontrol.SimDeviceValues;

/**
 * What a team's unit test does with the values the simulation GUI shows, built from the
 * published artifacts and a stand-in for WPILib's SimDeviceSim (the same platform calls): reads
 * a controller's commanded output back by its name, and sets a sensor voltage by name as the GUI
 * does, which the driver then reads. Prints one line per check; a failed check prints the
 * figures.
 */
public final class ReadValues {
  private static final String QUAD = "CANMotor:OrvexQuad[3]";
  private static final String BOARD = "AnalogBoard:Venli[1]";

  private ReadValues() {}

  private static void report(String what, boolean ok, String figures) {
    System.out.println(what + (ok ? "" : " FAILED: " + figures));
  }

  public static void main(String[] args) throws InterruptedException {
    // Frames cross as they are sent: a command shows in the values at once,
    // not when the next frame brings the controller up to the platform's time.
    RobotSim.setWireModelled(false);
    OrvexQuadSim simulated = new OrvexQuadSim(3);
    new VenliSim();
    long quad = OrvexQuadJNI.c_OrvexQuad_create(3, 1000, false, 0);
    RobotSim.setEnabled(true);
    for (int i = 0; i < 400 && !simulated.isHeartbeatActive(); i++) {
      Thread.sleep(5);
    }
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, 0, 0.25);
    // At once, unless the devices' 20 ms tick is setting values just then.
    double output = SimDeviceValues.get(QUAD, "Output[0]");
    for (int i = 0; i < 20 && output != 0.25; i++) {
      Thread.sleep(1);
      output = SimDeviceValues.get(QUAD, "Output[0]");
    }
    report("command read back by name", output == 0.25, QUAD + " Output[0] is " + output);
    boolean set = SimDeviceValues.set(BOARD, "Voltage[2]", 1.25);
    VenliJNI.c_initializeI2C(VenliSim.REFERENCE_VOLTAGE);
    double volts = VenliJNI.c_getVoltage(2);
    report("voltage set by name read by the driver", set && Math.abs(volts - 1.25) < 0.002,
        "set " + set + ", " + volts + " V read");
    // The driver's heartbeat thread runs until the process ends.
    System.exit(0);
  }
}
