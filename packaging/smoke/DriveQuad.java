import com.brevant.frc.jni.OrvexQuadEncoderJNI;
import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.RobotSim;
import java.util.function.BooleanSupplier;

/**
 * What a team's unit test would do, built from the published artifacts alone: places a
 * simulated four-channel controller, enables the robot, drives channel 1 at half speed, reads
 * back its speed, current and encoder distance through the driver and compares them with the
 * motor model, then disables the robot and waits for the controller's watchdog to stop the
 * motor it saw running. Prints one line per check; a failed check prints the figures and
 * makes the exit status 1.
 */
public final class DriveQuad {
  private static final int CHANNEL = 1;
  private static final double COMMAND = 0.5;
  private static final double FREE_SPEED_RPM = 5000.0;
  private static final double TICKS_PER_REVOLUTION = 2048.0;

  private DriveQuad() {}

  private static boolean waitFor(BooleanSupplier condition, long millis) throws InterruptedException {
    final long end = System.nanoTime() + millis * 1_000_000L;
    while (!condition.getAsBoolean()) {
      if (System.nanoTime() > end) {
        return false;
      }
      Thread.sleep(5);
    }
    return true;
  }

  private static boolean failed = false;

  private static void report(String what, boolean ok, String figures) {
    System.out.println(what + (ok ? "" : " FAILED: " + figures));
    failed |= !ok;
  }

  public static void main(String[] args) throws InterruptedException {
    OrvexQuadSim simulated = new OrvexQuadSim(2);
    long quad = OrvexQuadJNI.c_OrvexQuad_create(2, 1000, false, 0);
    RobotSim.setEnabled(true);
    report("enabled: heartbeat active", waitFor(simulated::isHeartbeatActive, 2000), "none came");
    OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, CHANNEL, COMMAND);
    // Ten time constants: the motor is at its final speed.
    final double expectedRpm = COMMAND * FREE_SPEED_RPM;
    waitFor(() -> simulated.getMotorRpm(CHANNEL) > 0.99 * expectedRpm, 2000);
    Thread.sleep(100);
    double rpm = OrvexQuadJNI.c_OrvexQuad_getRPM(quad, CHANNEL);
    report("speed follows the motor model", Math.abs(rpm - expectedRpm) < 0.02 * expectedRpm,
        rpm + " rpm read, " + expectedRpm + " expected");
    double amps = OrvexQuadJNI.c_OrvexQuad_getCurrent(quad, CHANNEL);
    double modelAmps = simulated.getMotorCurrent(CHANNEL);
    report("current follows the motor model", amps > 0 && Math.abs(amps - modelAmps) <= 1.0,
        amps + " A read, " + modelAmps + " A in the model");
    double revolutions =
        OrvexQuadEncoderJNI.c_OrvexQuadEncoder_getEncoderDistance(quad, CHANNEL,
            1.0 / TICKS_PER_REVOLUTION, 0, 0.0);
    double modelRevolutions = simulated.getEncoderCount(CHANNEL) / TICKS_PER_REVOLUTION;
    // The periodic encoder frame is at most one period (20 ms, under 1 revolution) old.
    report("encoder distance follows the motor model",
        revolutions > 0 && revolutions <= modelRevolutions && modelRevolutions - revolutions < 1.5,
        revolutions + " revolutions read, " + modelRevolutions + " in the model");
    // A stop proves the watchdog only of a motor that ran.
    boolean ran = simulated.getOutput(CHANNEL) == COMMAND;
    RobotSim.setEnabled(false);
    report("disabled: watchdog stopped the motor",
        ran && waitFor(() -> simulated.getOutput(CHANNEL) == 0.0, 2000),
        ran ? "output " + simulated.getOutput(CHANNEL) : "the motor never ran while enabled");
    // The driver's heartbeat thread runs until the process ends.
    System.exit(failed ? 1 : 0);
  }
}
