// Entry functions of com.brevant.frc.jni.VenliJNI: the analog sensor board.
#include "com_brevant_frc_jni_VenliJNI.h"
#include "driver/jni/Convert.h"
#include "driver/sensor/VenliDriver.h"

using namespace VenliJNI;
namespace to = JniConvert;

extern "C" {

JNIEXPORT jboolean JNICALL
Java_com_brevant_frc_jni_VenliJNI_c_1initializeI2C(JNIEnv*, jclass, jfloat referenceVoltage) {
  // Any non-zero driver result becomes JNI_TRUE. An exception gives the zero jboolean, which is
  // JNI_FALSE, so Java sees it as a failed start.
  return to::guarded([&] { return to::javaBoolean(c_initializeI2C(referenceVoltage) != 0); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_VenliJNI_c_1closeI2C(JNIEnv*, jclass) {
  to::guarded([&] { c_closeI2C(); });
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_VenliJNI_c_1getRawValue(JNIEnv*, jclass,
                                                                        jint channel) {
  // The channel wraps at 256 before the driver gets it: 257 reads as channel 1.
  return to::guarded([&] { return c_getRawValue(to::channel(channel)); });
}

JNIEXPORT jfloat JNICALL Java_com_brevant_frc_jni_VenliJNI_c_1getVoltage(JNIEnv*, jclass,
                                                                         jint channel) {
  // A 0.0 may be a measured voltage or the result of a call that threw.
  return to::guarded([&] { return c_getVoltage(to::channel(channel)); });
}

}  // extern "C"
