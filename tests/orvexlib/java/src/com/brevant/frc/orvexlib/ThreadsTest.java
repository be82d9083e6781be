package com.brevant.frc.orvexlib;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.brevant.frc.sim.OrvexQuadSim;
import com.brevant.frc.sim.OrvexSmallSim;
import com.brevant.frc.sim.RobotSim;
import com.brevant.frc.sim.VenliSim;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.locks.LockSupport;
import org.junit.jupiter.api.Test;

/**
 * Several threads read every value of two four-channel controllers, a single-channel
 * controller and the board while another one commands the motors; then the devices close while
 * the threads still read: each read gives a value or, once its device is closed, the closed
 * device's exception, and nothing else.
 */
class ThreadsTest {
  private static final int READERS = 4;

  @Test
  void readsFromSeveralThreadsWhileCommandingThenClosing() throws Exception {
    OrvexQuadSim leftSim = new OrvexQuadSim(41);
    OrvexQuadSim rightSim = new OrvexQuadSim(42);
    OrvexSmallSim armSim = new OrvexSmallSim(43);
    VenliSim boardSim = new VenliSim();
    boardSim.setVoltage(3, 1.5);
    OrvexQuad left = new OrvexQuad(41);
    OrvexQuad right = new OrvexQuad(42);
    OrvexSmall arm = new OrvexSmall(43);
    VenliBoard board = new VenliBoard(VenliSim.FULL_SCALE_VOLTS);
    RobotSim.setEnabled(true);
    ExecutorService pool = Executors.newFixedThreadPool(READERS + 1);
    try {
      CountDownLatch closing = new CountDownLatch(1);
      List<Future<Integer>> readers = new ArrayList<>();
      for (int i = 0; i < READERS; i++) {
        readers.add(pool.submit(() -> readUntilClosed(closing, left, right, arm, board)));
      }
      // A robot loop's commands, repeated: a controller applies them once its heartbeats say
      // the robot is enabled.
      AtomicBoolean driving = new AtomicBoolean(true);
      Future<?> driver = pool.submit(() -> {
        while (driving.get()) {
          for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
            left.setSpeed(channel, 0.5);
            right.setSpeed(channel, -0.5);
          }
          arm.setSpeed(0.25);
          LockSupport.parkNanos(5_000_000);
        }
      });
      // The motors turn and the board's input reads before the devices close.
      assertTrue(ReadingsTest.poll(() -> left.getSpeedRpm(3) > 1000 && right.getSpeedRpm(0) > 1000
          && arm.getEncoderTicks() != 0 && Math.abs(board.getVolts(3) - 1.5) < 0.002));
      driving.set(false);
      driver.get(60, TimeUnit.SECONDS);
      Thread.sleep(100);
      closing.countDown();
      left.close();
      right.close();
      arm.close();
      board.close();
      for (Future<Integer> reader : readers) {
        assertTrue(reader.get(60, TimeUnit.SECONDS) > 0);
      }
    } finally {
      pool.shutdownNow();
      RobotSim.setEnabled(false);
      leftSim.close();
      rightSim.close();
      armSim.close();
      boardSim.setConnected(false);
    }
  }

  /**
   * Reads every value in turn until the devices are closed and it has seen each one's closed
   * exception; the number of reads that gave a value.
   */
  private static int readUntilClosed(CountDownLatch closing, OrvexQuad left, OrvexQuad right,
      OrvexSmall arm, VenliBoard board) {
    int values = 0;
    Device[] devices = {left, right, arm, board};
    boolean[] closed = new boolean[devices.length];
    int closedCount = 0;
    while (closedCount < devices.length) {
      for (int d = 0; d < devices.length; d++) {
        if (closed[d]) {
          continue;
        }
        try {
          readAll(devices[d]);
          values++;
        } catch (IllegalStateException e) {
          assertEquals(devices[d] + " is closed", e.getMessage());
          assertEquals(0, closing.getCount(), devices[d] + " read closed before its close");
          closed[d] = true;
          closedCount++;
        }
      }
    }
    return values;
  }

  private static void readAll(Device device) {
    if (device instanceof OrvexQuad quad) {
      for (int channel = 0; channel < OrvexQuad.CHANNELS; channel++) {
        quad.getCurrentAmps(channel);
        quad.getSpeedRpm(channel);
        quad.getEncoderDistance(channel);
        quad.getState(OrvexQuad.Signal.SPEED_RPM, channel);
      }
      quad.getTemperatureCelsius();
    } else if (device instanceof OrvexSmall small) {
      small.getCurrentAmps();
      small.getEncoderTicks();
      small.getAgeSeconds(OrvexSmall.Signal.ENCODER_TICKS);
    } else if (device instanceof VenliBoard venli) {
      for (int input = 0; input < VenliBoard.INPUTS; input++) {
        venli.getVolts(input);
      }
    }
  }
}
