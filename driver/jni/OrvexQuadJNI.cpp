// Entry functions of com.brevant.frc.jni.OrvexQuadJNI: the four-channel controller.
#include "com_brevant_frc_jni_OrvexQuadJNI.h"
#include "driver/jni/Convert.h"
#include "driver/quad/OrvexQuadDriver.h"

using namespace OrvexQuadJNI;
namespace to = JniConvert;

extern "C" {

// Device number and frequency lose their high bits before the driver sees them: a frequency of
// 85536 arrives as 20000 (85536 - 65536), while a device number of 64 arrives unchanged. A range
// test on the Java int therefore has to happen in Java.
JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create(
    JNIEnv*, jclass, jint deviceNumber, jint frequency, jboolean stopFlag, jint motor) {
  // The driver clears the flag it is given; Java's own variable stays as it was.
  bool stop = to::flag(stopFlag);
  // With javaHandle inside the lambda the guarded type is jlong, so a thrown call gives a 0
  // handle, the value OrvexModel::create also returns on failure.
  return to::guarded([&] {
    return to::javaHandle(c_OrvexQuad_create(to::createNumber(deviceNumber),
                                             to::createNumber(frequency), stop, to::motor(motor)));
  });
}

// Converting the handle back undoes javaHandle: a platform handle of -5 travels as the long -5 and
// arrives here as the int -5 again.
JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1destroy(JNIEnv*, jclass,
                                                                                   jlong handle) {
  to::guarded([&] { c_OrvexQuad_destroy(to::handle(handle)); });
}

// The 0 of a thrown call cannot be taken for a device number that create accepts, since those
// start at 1.
JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getID(JNIEnv*, jclass,
                                                                                 jlong handle) {
  return to::guarded([&] { return c_OrvexQuad_getID(to::handle(handle)); });
}

// Here 0 is ambiguous: create accepts it as a frequency, and a thrown call gives it too.
JNIEXPORT jint JNICALL
Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFrequency(JNIEnv*, jclass, jlong handle) {
  return to::guarded([&] { return c_OrvexQuad_getFrequency(to::handle(handle)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFirmwareVersion(
    JNIEnv* env, jclass, jlong handle) {
  // The env passed on is the one of the calling thread; a JNIEnv must not be kept or used on
  // another thread. A driver exception reaches Java as a null string with no Java exception
  // raised.
  return to::javaString(env, [&] { return c_OrvexQuad_getFirmwareVersion(to::handle(handle)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getHardwareVersion(
    JNIEnv* env, jclass, jlong handle) {
  // The texts OrvexInfo builds are plain ASCII, which NewStringUTF reads unchanged; other
  // characters would have to be in modified UTF-8.
  return to::javaString(env, [&] { return c_OrvexQuad_getHardwareVersion(to::handle(handle)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1configureMotor(
    JNIEnv*, jclass, jlong handle, jint frequency, jint motor) {
  // Unlike in create, the frequency is handed over as the whole jint, so 40000 is not turned into
  // a negative number on the way. Only the handle and the motor are narrowed.
  to::guarded([&] { c_OrvexQuad_configureMotor(to::handle(handle), frequency, to::motor(motor)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1disableMotor(
    JNIEnv*, jclass, jlong handle, jint motor) {
  // An exception is dropped, so a normal return does not tell Java that the motor was in fact
  // disabled.
  to::guarded([&] { c_OrvexQuad_disableMotor(to::handle(handle), to::motor(motor)); });
}

// Callers should not read 0.0 as proof of an idle motor, because a thrown call returns it as well.
JNIEXPORT jdouble JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getCurrent(
    JNIEnv*, jclass, jlong handle, jint motor) {
  return to::guarded([&] { return c_OrvexQuad_getCurrent(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getControllerTemp(
    JNIEnv*, jclass, jlong handle) {
  // A thrown call reads as 0.0, which is also a possible temperature.
  return to::guarded([&] { return c_OrvexQuad_getControllerTemp(to::handle(handle)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1setMotorSpeed(
    JNIEnv*, jclass, jlong handle, jint motor, jdouble speed) {
  // The speed is passed on as it came, with no clamp and no test for NaN at this level.
  to::guarded([&] { c_OrvexQuad_setMotorSpeed(to::handle(handle), to::motor(motor), speed); });
}

// Java passes no limit value; the handle and the motor index are all the driver gets.
JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1setCurrentLimit(
    JNIEnv*, jclass, jlong handle, jint motor) {
  to::guarded([&] { c_OrvexQuad_setCurrentLimit(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getLimitSwitch(
    JNIEnv*, jclass, jlong handle, jint motor, jboolean flag) {
  // The result is a number and not a jboolean, so it does not go through javaBoolean; a thrown
  // call gives 0.
  return to::guarded([&] {
    return c_OrvexQuad_getLimitSwitch(to::handle(handle), to::motor(motor), to::flag(flag));
  });
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getRPM(JNIEnv*,
                                                                                     jclass,
                                                                                     jlong handle,
                                                                                     jint motor) {
  // As with the other readings, 0.0 stands both for a zero result and for a call that threw.
  return to::guarded([&] { return c_OrvexQuad_getRPM(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFaults(JNIEnv*,
                                                                                     jclass,
                                                                                     jlong handle,
                                                                                     jint motor) {
  // A 0 may come from a thrown call, so alone it does not show that the driver answered.
  return to::guarded([&] { return c_OrvexQuad_getFaults(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT void JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1clearFaults(JNIEnv*,
                                                                                       jclass,
                                                                                       jlong handle,
                                                                                       jint motor) {
  // No result comes back; a caller that needs to know the effect has to read the faults again.
  to::guarded([&] { c_OrvexQuad_clearFaults(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1enableSoftLimit(
    JNIEnv*, jclass, jlong handle, jint motor) {
  // A driver exception appears in Java as the result 0.
  return to::guarded(
      [&] { return c_OrvexQuad_enableSoftLimit(to::handle(handle), to::motor(motor)); });
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getSerialNumber(
    JNIEnv* env, jclass, jlong handle) {
  // In OrvexInfo a missing serial word still gives a full-length text of zeros, so a null here
  // means that no string was made, not that a reply was missing.
  return to::javaString(env, [&] { return c_OrvexQuad_getSerialNumber(to::handle(handle)); });
}

}  // extern "C"
