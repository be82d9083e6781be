package com.brevant.frc.bench;

import com.brevant.frc.jni.OrvexQuadJNI;
import com.brevant.frc.jni.OrvexSmallJNI;

/**
 * What a motor command costs a Java control loop: each model's set-motor-speed through
 * libOrvexDriver.so beside a native method of the same signature that does nothing, and one that
 * only sends a fixed frame to the platform (all that the protocol asks), on the simulated platform
 * with its recording off (or, run by orvex_bench_java --empty-send, with an empty platform
 * send preloaded in its place). Batches of calls of all of them alternate, so that the machine's state
 * falls on all alike; the median batch counts.
 */
public final class CommandBench {
  private static final double TARGET_RATIO = 1.5;
  private static final double[] SPEEDS = {0.5, -0.25, 0.0, 1.0};

  private static long quad;
  private static long small;

  private CommandBench() {}

  private static void quadCommand(int calls) {
    for (int i = 0; i < calls; i++) {
      OrvexQuadJNI.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void quadEmpty(int calls) {
    for (int i = 0; i < calls; i++) {
      EmptyNatives.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void quadSendOnly(int calls) {
    for (int i = 0; i < calls; i++) {
      SendOnlyNatives.c_OrvexQuad_setMotorSpeed(quad, 1, SPEEDS[i & 3]);
    }
  }

  private static void smallSendOnly(int calls) {
    for (int i = 0; i < calls; i++) {
      SendOnlyNatives.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  private static void smallCommand(int calls) {
    for (int i = 0; i < calls; i++) {
      OrvexSmallJNI.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  private static void smallEmpty(int calls) {
    for (int i = 0; i < calls; i++) {
      EmptyNatives.c_OrvexSmall_setMotorSpeed(small, SPEEDS[i & 3]);
    }
  }

  public static void main(String[] args) {
    System.loadLibrary("OrvexBenchNatives");
    SimulatedPlatform.setRecording(false);
    // One controller of each model is open, so their heartbeats share the bus as on the robot.
    quad = OrvexQuadJNI.c_OrvexQuad_create(1, 15000, false, 0);
    small = OrvexSmallJNI.c_OrvexSmall_create(2, 15000, false);

    final String[] models = {"Quad", "Small"};
    // Per model: the driver's command, empty, send only.
    final double[] medians = Batches.medians(
        CommandBench::quadCommand, CommandBench::quadEmpty, CommandBench::quadSendOnly,
        CommandBench::smallCommand, CommandBench::smallEmpty, CommandBench::smallSendOnly);

    System.out.printf("%n== Command cost through JNI, %s (median of %d batches of %d calls)%n",
        System.getProperty("orvex.bench.platform", "simulated platform"), Batches.ROUNDS,
        Batches.CALLS_PER_BATCH);
    Batches.row("figure", "measured", "target", "");
    for (int m = 0; m < models.length; m++) {
      final double command = medians[3 * m];
      final double empty = medians[3 * m + 1];
      final double sendOnly = medians[3 * m + 2];
      Batches.row("c_Orvex" + models[m] + "_setMotorSpeed", Batches.ns(command), "-", "");
      Batches.row("  empty native, same signature", Batches.ns(empty), "-", "");
      Batches.ratioRow("  ratio", command / empty, TARGET_RATIO);
      Batches.row("  native that only sends the frame", Batches.ns(sendOnly), "-", "");
      Batches.row("  library's own share (command - send only)", Batches.ns(command - sendOnly),
          "-", "");
    }
  }
}
