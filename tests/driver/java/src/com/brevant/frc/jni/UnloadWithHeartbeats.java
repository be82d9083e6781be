package com.brevant.frc.jni;

import com.brevant.frc.simcontrol.HalSim;
import java.lang.ref.WeakReference;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;

/**
 * A plugin host's or test runner's pattern: the driver's classes are loaded by a class loader of
 * their own, a controller is opened, and the loader is collected, which unloads
 * libOrvexDriver.so. The heartbeat thread goes on running the library's code, so the JVM must
 * survive and the heartbeats go on. Argument: the driver's jar.
 */
public final class UnloadWithHeartbeats {
  private static final int DEVICE = 6;
  private static final int HEARTBEAT = Api.id(Api.HEARTBEAT_INACTIVE, DEVICE);

  private UnloadWithHeartbeats() {}

  public static void main(String[] args) throws Exception {
    WeakReference<ClassLoader> loader = openInOwnLoader(Path.of(args[0]).toUri().toURL());
    awaitHeartbeat();
    for (int tries = 0; loader.get() != null; tries++) {
      if (tries == 100) {
        throw new IllegalStateException("the driver's class loader was not collected");
      }
      System.gc();
      Thread.sleep(50);
    }
    // The library goes once the loader's cleaner has run; give it time, then wait for two
    // more heartbeats. A loaded machine may delay them, never stop them: the bound is generous.
    System.gc();
    Thread.sleep(200);
    int before = HalSim.sentTo(HEARTBEAT).size();
    for (int tries = 0; HalSim.sentTo(HEARTBEAT).size() < before + 2; tries++) {
      if (tries == 100) {
        throw new IllegalStateException("the heartbeat stopped when the driver was unloaded");
      }
      Thread.sleep(50);
    }
    System.out.println("heartbeats go on after the driver's class loader was collected");
  }

  // Nothing of the loader may stay reachable from the caller's frame.
  private static WeakReference<ClassLoader> openInOwnLoader(URL driverJar) throws Exception {
    URLClassLoader loader =
        new URLClassLoader(new URL[] {driverJar}, ClassLoader.getPlatformClassLoader());
    Class<?> quad = Class.forName("com.brevant.frc.jni.OrvexQuadJNI", true, loader);
    Method create =
        quad.getMethod("c_OrvexQuad_create", int.class, int.class, boolean.class, int.class);
    if ((long) create.invoke(null, DEVICE, 1000, false, 0) == 0) {
      throw new IllegalStateException("create failed");
    }
    loader.close();
    return new WeakReference<>(loader);
  }

  private static void awaitHeartbeat() throws InterruptedException {
    for (int tries = 0; HalSim.sentTo(HEARTBEAT).isEmpty(); tries++) {
      if (tries == 100) {
        throw new IllegalStateException("no heartbeat");
      }
      Thread.sleep(50);
    }
  }
}
