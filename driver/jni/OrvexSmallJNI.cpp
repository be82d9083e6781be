// Entry functions of com.brevant.frc.jni.OrvexSmallJNI: the single-channel controller.
#include "com_brevant_frc_jni_OrvexSmallJNI.h"
#include "driver/jni/Convert.h"
#include "driver/small/OrvexSmallDriver.h"

using namespace OrvexSmallJNI;
namespace to = JniConvert;

extern "C" {

// No motor index is taken, unlike the four-channel create. The 16-bit narrowing comes before the
// driver sees the numbers, so a device number of 65600 arrives as 64 (65600 - 65536) and one of
// 65540 as 4.
JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1create(
    JNIEnv*, jclass, jint deviceNumber, jint frequency, jboolean stopFlag) {
  // The driver clears the flag it is given; Java's own variable stays as it was.
  bool stop = to::flag(stopFlag);
  // The lambda's type is jlong through javaHandle, so an exception gives Java the handle 0. Java
  // code can therefore treat 0 as "no controller" for thrown and refused creates alike.
  return to::guarded([&] {
    return to::javaHandle(
        c_OrvexSmall_create(to::createNumber(deviceNumber), to::createNumber(frequency), stop));
  });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1destroy(JNIEnv*,
                                                                                     jclass,
                                                                                     jlong handle) {
  // Only the low 32 bits of the long are used, so Java has to pass the value create returned and
  // not a number of its own.
  to::guarded([&] { c_OrvexSmall_destroy(to::handle(handle)); });
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getID(JNIEnv*, jclass,
                                                                                   jlong handle) {
  // Numbers that create accepts run from 1 to 63, so a 0 after an exception stands apart from
  // them.
  return to::guarded([&] { return c_OrvexSmall_getID(to::handle(handle)); });
}

JNIEXPORT jint JNICALL
Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getFrequency(JNIEnv*, jclass, jlong handle) {
  // A 0 does not tell a configured frequency of 0 from a call that threw.
  return to::guarded([&] { return c_OrvexSmall_getFrequency(to::handle(handle)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getFirmwareVersion(
    JNIEnv* env, jclass, jlong handle) {
  // The driver's string lives until NewStringUTF has built the Java copy, so nothing is left for
  // Java to release.
  return to::javaString(env, [&] { return c_OrvexSmall_getFirmwareVersion(to::handle(handle)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getHardwareVersion(
    JNIEnv* env, jclass, jlong handle) {
  // Java callers have to be ready for null, which is not the same as a text saying that no
  // hardware was found.
  return to::javaString(env, [&] { return c_OrvexSmall_getHardwareVersion(to::handle(handle)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1configureMotor(
    JNIEnv*, jclass, jlong handle, jint frequency) {
  // The frequency keeps all 32 bits here, while create cuts it to 16: 85536 stays 85536.
  to::guarded([&] { c_OrvexSmall_configureMotor(to::handle(handle), frequency); });
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1disableMotor(JNIEnv*, jclass, jlong handle) {
  // The return says nothing about success, as an exception from the driver is dropped.
  to::guarded([&] { c_OrvexSmall_disableMotor(to::handle(handle)); });
}

JNIEXPORT jdouble JNICALL
Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getCurrent(JNIEnv*, jclass, jlong handle) {
  // Reads as 0.0 when the driver throws, which a caller may confuse with no current flowing.
  return to::guarded([&] { return c_OrvexSmall_getCurrent(to::handle(handle)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1setMotorSpeed(
    JNIEnv*, jclass, jlong handle, jdouble speed) {
  // No limit is applied to the speed at this level; the driver receives Java's double as it is.
  to::guarded([&] { c_OrvexSmall_setMotorSpeed(to::handle(handle), speed); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1setCurrentLimit(
    JNIEnv*, jclass, jlong handle) {
  // The handle is the only argument, so a limit value cannot be chosen from Java.
  to::guarded([&] { c_OrvexSmall_setCurrentLimit(to::handle(handle)); });
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getLimitSwitch(
    JNIEnv*, jclass, jlong handle, jboolean flag) {
  // The jboolean becomes a C++ bool before the call, so the driver never sees a byte other than
  // true or false.
  return to::guarded(
      [&] { return c_OrvexSmall_getLimitSwitch(to::handle(handle), to::flag(flag)); });
}

JNIEXPORT jint JNICALL
Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getFaults(JNIEnv*, jclass, jlong handle) {
  // Since an exception also gives 0, this number alone does not confirm that the controller was
  // read.
  return to::guarded([&] { return c_OrvexSmall_getFaults(to::handle(handle)); });
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1clearFaults(JNIEnv*, jclass, jlong handle) {
  // An exception leaves no trace in Java; reading the faults afterwards is the way to check the
  // effect.
  to::guarded([&] { c_OrvexSmall_clearFaults(to::handle(handle)); });
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1enableSoftLimit(
    JNIEnv*, jclass, jlong handle) {
  // The number returned is the driver's own, or 0 if it threw.
  return to::guarded([&] { return c_OrvexSmall_enableSoftLimit(to::handle(handle)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1getSerialNumber(
    JNIEnv* env, jclass, jlong handle) {
  // The usual result has 26 characters, even when OrvexInfo got no reply and filled in zeros; null
  // is left for a string that could not be made.
  return to::javaString(env, [&] { return c_OrvexSmall_getSerialNumber(to::handle(handle)); });
}

}  // extern "C"
