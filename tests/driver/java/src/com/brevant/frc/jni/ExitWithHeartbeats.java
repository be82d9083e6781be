package com.brevant.frc.jni;

import com.brevant.frc.simcontrol.HalSim;

/**
 * A robot program that opens both controller models and ends: its JVM must exit with status 0
 * although the heartbeat threads never stop.
 */
public final class ExitWithHeartbeats {
  private ExitWithHeartbeats() {}

  public static void main(String[] args) throws InterruptedException {
    if (OrvexQuadJNI.c_OrvexQuad_create(3, 1000, false, 0) == 0
        || OrvexSmallJNI.c_OrvexSmall_create(4, 1000, false) == 0) {
      throw new IllegalStateException("create failed");
    }
    // Wait until both heartbeats are beating, so they run while the JVM shuts down.
    for (int tries = 0; !beating(3) || !beating(4); tries++) {
      if (tries == 100) {
        throw new IllegalStateException("no heartbeat");
      }
      Thread.sleep(50);
    }
  }

  private static boolean beating(int deviceNumber) {
    return !HalSim.sentTo(Api.id(Api.HEARTBEAT_INACTIVE, deviceNumber)).isEmpty();
  }
}
