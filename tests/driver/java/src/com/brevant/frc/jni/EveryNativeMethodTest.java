package com.brevant.frc.jni;

import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.brevant.frc.simcontrol.HalSim;
import com.brevant.frc.simcontrol.NativeStdout;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every native method of the five classes binds to an entry of the library and runs (with
 * zero arguments), found by reflection so that none is left out.
 */
class EveryNativeMethodTest {
  private static final Class<?>[] CLASSES = {OrvexQuadJNI.class, OrvexQuadEncoderJNI.class,
      OrvexSmallJNI.class, OrvexSmallEncoderJNI.class, VenliJNI.class};

  static Stream<Method> nativeMethods() {
    return Arrays.stream(CLASSES)
        .flatMap(c -> Arrays.stream(c.getDeclaredMethods()))
        .filter(m -> Modifier.isNative(m.getModifiers()));
  }

  @BeforeAll
  static void quietPlatform() {
    HalSim.reset();
  }

  @Test
  void theClassesDeclare52PublicStaticNativeMethods() {
    assertEquals(52, nativeMethods().count());
    nativeMethods().forEach(m -> assertEquals(Modifier.PUBLIC | Modifier.STATIC | Modifier.NATIVE,
        m.getModifiers(), m.toString()));
  }

  @ParameterizedTest(name = "{0}")
  @MethodSource("nativeMethods")
  void bindsAndRuns(Method method) {
    Object[] zeros = Arrays.stream(method.getParameterTypes()).map(EveryNativeMethodTest::zero)
        .toArray();
    NativeStdout.capture(() -> assertDoesNotThrow(() -> method.invoke(null, zeros)));
  }

  private static Object zero(Class<?> type) {
    if (type == long.class) {
      return 0L;
    } else if (type == int.class) {
      return 0;
    } else if (type == double.class) {
      return 0.0;
    } else if (type == float.class) {
      return 0.0f;
    } else if (type == boolean.class) {
      return false;
    }
    throw new IllegalArgumentException(type.toString());
  }
}
