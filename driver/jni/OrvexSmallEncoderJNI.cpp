// Entry functions of com.brevant.frc.jni.OrvexSmallEncoderJNI: the encoder of
// the single-channel controller.
#include "com_brevant_frc_jni_OrvexSmallEncoderJNI.h"
#include "driver/jni/Convert.h"
#include "driver/small/OrvexSmallEncoderDriver.h"

using namespace OrvexSmallEncoderJNI;
namespace to = JniConvert;

extern "C" {

// There is no motor index in this class, as the controller has a single channel. The "_1"
// sequences in the exported name are JNI's form of the underscore and must match the Java method
// name c_OrvexSmallEncoder_setEncoder.
JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1setEncoder(JNIEnv*, jclass,
                                                                               jlong handle,
                                                                               jdouble value,
                                                                               jdouble outValue) {
  // The driver stores the value in this copy only, which is dropped on return.
  double target = outValue;
  // The value goes to the driver unchanged, so NaN and infinities are not stopped here.
  to::guarded([&] { c_OrvexSmallEncoder_setEncoder(to::handle(handle), value, target); });
}

JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getEncoderDistance(
    JNIEnv*, jclass, jlong handle, jdouble distancePerTick, jdouble ignored, jdouble outValue) {
  // The driver writes the distance here too; only the result reaches Java.
  double distance = outValue;
  // The unused Java double is cut to 32 bits without undefined behaviour: -2.9 arrives as -2 and
  // 3000000000.0 as 2147483647. If the driver throws, the result is 0.0 and not the outValue Java
  // passed in.
  return to::guarded([&] {
    return c_OrvexSmallEncoder_getEncoderDistance(to::handle(handle), distancePerTick,
                                                  to::ignoredNumber(ignored), distance);
  });
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1resetEncoder(JNIEnv*, jclass,
                                                                                 jlong handle) {
  // A failed reset is silent: the exception ends in guarded and Java goes on as if the encoder had
  // been reset.
  to::guarded([&] { c_OrvexSmallEncoder_resetEncoder(to::handle(handle)); });
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getRaw(
    JNIEnv*, jclass, jlong handle) {
  // The zero after an exception has the driver's own return type and is converted to jlong only on
  // return.
  return to::guarded([&] { return c_OrvexSmallEncoder_getRaw(to::handle(handle)); });
}

JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getRPM(JNIEnv*, jclass,
                                                                           jlong handle) {
  // A thrown call gives 0.0, the same as a motor at rest.
  return to::guarded([&] { return c_OrvexSmallEncoder_getRPM(to::handle(handle)); });
}

JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getSpeed(JNIEnv*, jclass,
                                                                             jlong handle) {
  // Like getRPM, this cannot separate a true zero from a call that failed with an exception.
  return to::guarded([&] { return c_OrvexSmallEncoder_getSpeed(to::handle(handle)); });
}

JNIEXPORT jint JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1getDirection(JNIEnv*, jclass,
                                                                                 jlong handle) {
  // Code that branches on the direction has to allow for 0, since an exception produces it.
  return to::guarded([&] { return c_OrvexSmallEncoder_getDirection(to::handle(handle)); });
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1setReverseDirection(
    JNIEnv*, jclass, jlong handle) {
  // Takes no on or off argument, so Java can ask for the reversal but cannot pass the direction it
  // wants.
  to::guarded([&] { c_OrvexSmallEncoder_setReverseDirection(to::handle(handle)); });
}

}  // extern "C"
