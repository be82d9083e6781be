// Entry functions of com.brevant.frc.jni.OrvexQuadEncoderJNI: the encoders of
// the four-channel controller.
#include "com_brevant_frc_jni_OrvexQuadEncoderJNI.h"
#include "driver/jni/Convert.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"

using namespace OrvexQuadEncoderJNI;
namespace to = JniConvert;

extern "C" {

// The exported name must follow the JNI scheme, in which "_1" stands for an underscore in the Java
// name: this is c_OrvexQuadEncoder_getEncoderDistance. After a rename on one side only, the
// virtual machine no longer finds the function.
JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1getEncoderDistance(
    JNIEnv*, jclass, jlong handle, jint motor, jdouble distancePerTick, jint ignored,
    jdouble outValue) {
  // The driver writes the distance here too; only the result reaches Java.
  double distance = outValue;
  // Capturing by reference is sound because guarded runs the lambda before it returns. An ignored
  // value of -1 arrives in the driver as 4294967295.
  return to::guarded([&] {
    return c_OrvexQuadEncoder_getEncoderDistance(to::handle(handle), to::motor(motor),
                                                 distancePerTick, to::ignoredInteger(ignored),
                                                 distance);
  });
}

// The motor index is not range-tested here: 257 reaches the driver as 1 and 128 as -128.
JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1resetEncoder(JNIEnv*, jclass,
                                                                               jlong handle,
                                                                               jint motor) {
  // The lambda returns nothing, so after an exception Java sees an ordinary return.
  to::guarded([&] { c_OrvexQuadEncoder_resetEncoder(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1getRaw(
    JNIEnv*, jclass, jlong handle, jint motor) {
  // guarded returns the driver function's own type; the conversion to jlong happens in this return
  // statement.
  return to::guarded(
      [&] { return c_OrvexQuadEncoder_getRaw(to::handle(handle), to::motor(motor)); });
}

// A result of 0.0 can also come from a driver call that threw, so it does not prove that the motor
// stands still.
JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1getSpeed(JNIEnv*, jclass,
                                                                           jlong handle,
                                                                           jint motor) {
  return to::guarded(
      [&] { return c_OrvexQuadEncoder_getSpeed(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jint JNICALL
Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1getDirection(JNIEnv*, jclass,
                                                                               jlong handle,
                                                                               jint motor) {
  // A thrown call gives 0 here, whatever direction the driver would have reported.
  return to::guarded(
      [&] { return c_OrvexQuadEncoder_getDirection(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1setReverseDirection(JNIEnv*,
                                                                                      jclass,
                                                                                      jlong handle,
                                                                                      jint motor) {
  // Gives Java no result, so a caller cannot tell from the return whether the driver call
  // completed.
  to::guarded(
      [&] { c_OrvexQuadEncoder_setReverseDirection(to::handle(handle), to::motor(motor)); });
}

}  // extern "C"
