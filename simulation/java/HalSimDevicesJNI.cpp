// Entry functions of com.brevant.frc.sim.HalSimDevices: the simulated
// controllers and sensor board (simulation/devices/OrvexSim.h) for Java robot
// programs and tests.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "com_brevant_frc_sim_HalSimDevices.h"
#include "simulation/devices/OrvexSim.h"

namespace Devices = OrvexSim;

namespace {

// Forwards each Java native call to the matching function of the simulated device library and
// turns its answer back into a JNI type. Nothing is kept here between calls: devices, overrides
// and the trace are held behind Devices. Device numbers, channels and inputs go through unchecked
// and without an offset, so their valid ranges are decided there. Most functions convert a value
// or two at most, with low8 and bits fitting Java's signed ints to the library's unsigned
// parameters. Only startTraceTo and setReplyTimingsFrom use the JNI environment, because they must
// copy a string or arrays out of the JVM before calling on.
std::uint8_t low8(jint value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Java has no unsigned int, so a word above 0x7FFFFFFF arrives as a negative number. The
// conversion works modulo 2^32 and keeps all 32 bits: -1 becomes 0xFFFFFFFF.
std::uint32_t bits(jint value) { return static_cast<std::uint32_t>(value); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setRobotEnabled(JNIEnv*, jclass,
                                                                              jboolean enabled) {
  // A jboolean is an unsigned byte, not a C++ bool. Java code passes 0 or 1, for which this test
  // and the != JNI_FALSE test of setBoardConnected agree.
  Devices::setRobotEnabled(enabled == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_addQuad(JNIEnv*, jclass,
                                                                          jint deviceNumber) {
  // The library's answer goes back as a return value; no Java exception is raised here when it is
  // false, so the caller has to look at it.
  return Devices::addQuad(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_addSmall(JNIEnv*, jclass,
                                                                           jint deviceNumber) {
  return Devices::addSmall(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_remove(JNIEnv*, jclass,
                                                                     jint deviceNumber) {
  Devices::remove(deviceNumber);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_removeAll(JNIEnv*, jclass) {
  Devices::removeAll();
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_present(JNIEnv*, jclass,
                                                                          jint deviceNumber) {
  return Devices::present(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setFirmwareVersion(
    JNIEnv*, jclass, jint deviceNumber, jint major, jint minor, jint patch) {
  // Each part is cut to one byte without an error: 25 stays 25, 256 becomes 0 and -1 becomes 255.
  // A caller that needs a range check must make it before this call.
  Devices::setFirmwareVersion(deviceNumber, low8(major), low8(minor), low8(patch));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setHardwareVersion(JNIEnv*, jclass,
                                                                                 jint deviceNumber,
                                                                                 jint version) {
  // The same cut to one byte as for the firmware parts, so 0 to 255 pass unchanged.
  Devices::setHardwareVersion(deviceNumber, low8(version));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setSerialNumber(
    JNIEnv*, jclass, jint deviceNumber, jint first, jint second, jint third) {
  // All three words keep their full 32 bits, unlike the version parts. A word of 0x80000000
  // arrives as -2147483648 and goes on as 2147483648.
  Devices::setSerialNumber(deviceNumber, bits(first), bits(second), bits(third));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setTemperature(JNIEnv*, jclass,
                                                                             jint deviceNumber,
                                                                             jdouble celsius) {
  // A jdouble is a C++ double, so the value passes exactly as given, NaN and infinities included.
  Devices::setTemperature(deviceNumber, celsius);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_temperature(JNIEnv*, jclass,
                                                                             jint deviceNumber) {
  return Devices::temperature(deviceNumber);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_sim_HalSimDevices_frequency(JNIEnv*, jclass,
                                                                        jint deviceNumber) {
  return Devices::frequency(deviceNumber);
}

JNIEXPORT jboolean JNICALL
Java_com_brevant_frc_sim_HalSimDevices_heartbeatActive(JNIEnv*, jclass, jint deviceNumber) {
  return Devices::heartbeatActive(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_command(JNIEnv*, jclass,
                                                                         jint deviceNumber,
                                                                         jint channel) {
  // The channel has the same numbering in Java as in the library. An offset added here would have
  // to be added to every other function that takes a channel.
  return Devices::command(deviceNumber, channel);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_motorRpm(JNIEnv*, jclass,
                                                                          jint deviceNumber,
                                                                          jint channel) {
  return Devices::motorRpm(deviceNumber, channel);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_motorCurrent(JNIEnv*, jclass,
                                                                              jint deviceNumber,
                                                                              jint channel) {
  return Devices::motorCurrent(deviceNumber, channel);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_sim_HalSimDevices_encoderCount(JNIEnv*, jclass,
                                                                           jint deviceNumber,
                                                                           jint channel) {
  return Devices::encoderCount(deviceNumber, channel);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setEncoderCount(JNIEnv*, jclass,
                                                                              jint deviceNumber,
                                                                              jint channel,
                                                                              jint count) {
  // The count stays signed, so a negative position passes as it is.
  Devices::setEncoderCount(deviceNumber, channel, count);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setCurrentOverride(JNIEnv*, jclass,
                                                                                 jint deviceNumber,
                                                                                 jint channel,
                                                                                 jdouble amps) {
  // Ending an override is a call of its own, clearCurrentOverride, so no value of amps is set
  // apart here to mean "none"; 0 is passed on like any other current.
  Devices::setCurrentOverride(deviceNumber, channel, amps);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_clearCurrentOverride(
    JNIEnv*, jclass, jint deviceNumber, jint channel) {
  Devices::clearCurrentOverride(deviceNumber, channel);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setRpmOverride(JNIEnv*, jclass,
                                                                             jint deviceNumber,
                                                                             jint channel,
                                                                             jdouble rpm) {
  // As with the current, 0 rpm is passed on as a value, and clearRpmOverride is the way to end the
  // override.
  Devices::setRpmOverride(deviceNumber, channel, rpm);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_clearRpmOverride(JNIEnv*, jclass,
                                                                               jint deviceNumber,
                                                                               jint channel) {
  Devices::clearRpmOverride(deviceNumber, channel);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setBoardConnected(JNIEnv*, jclass,
                                                                                jboolean connected) {
  Devices::setBoardConnected(connected != JNI_FALSE);
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_boardConnected(JNIEnv*, jclass) {
  return Devices::boardConnected() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setBoardVoltage(JNIEnv*, jclass,
                                                                              jint input,
                                                                              jdouble volts) {
  Devices::setBoardVoltage(input, volts);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_sim_HalSimDevices_boardRegister(JNIEnv*, jclass,
                                                                            jint reg) {
  return Devices::boardRegister(reg);
}

// The path arrives in the JVM's modified UTF-8, which is plain UTF-8 for
// every path without NUL characters or characters beyond the basic plane.
JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_startTraceTo(JNIEnv* env, jclass,
                                                                               jstring path) {
  // The path must not be null, as GetStringUTFChars takes a real string. The characters belong to
  // the JVM and stay readable only until they are released.
  const char* chars = env->GetStringUTFChars(path, nullptr);
  // Nothing was acquired, so there is nothing to release. The pending error is thrown in Java as
  // soon as this function returns, so the caller never sees the JNI_FALSE.
  if (chars == nullptr) return JNI_FALSE;  // out of memory, error pending
  // The copy must come before the release, which ends the life of chars. With it, the JVM's buffer
  // is given back before the trace starts, and no later return path has to remember the release.
  const std::string copied(chars);
  env->ReleaseStringUTFChars(path, chars);
  // The pointer is good for the length of this call only, since copied is destroyed when the
  // function returns.
  return Devices::startTrace(copied.c_str()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_stopTrace(JNIEnv*, jclass) {
  Devices::stopTrace();
}

}  // extern "C"

extern "C" {

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_appliedVolts(JNIEnv*, jclass,
                                                                              jint deviceNumber,
                                                                              jint channel) {
  return Devices::appliedVolts(deviceNumber, channel);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setMechanismState(
    JNIEnv*, jclass, jint deviceNumber, jint channel, jdouble rpm, jdouble rotations,
    jboolean hasAmps, jdouble amps) {
  // A Java double cannot be null, so hasAmps tells "no current given" from a current of 0. With
  // hasAmps true and amps 0.0 the library gets an optional holding 0.0; with hasAmps false it gets
  // an empty one and amps is ignored. The optional must be spelled out in the first branch,
  // because a plain double and std::nullopt have no common type.
  Devices::setMechanismState(deviceNumber, channel, rpm, rotations,
                             hasAmps == JNI_TRUE ? std::optional<double>(amps) : std::nullopt);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_clearMechanismState(
    JNIEnv*, jclass, jint deviceNumber, jint channel) {
  Devices::clearMechanismState(deviceNumber, channel);
}

// The three arrays are one list of timings, index by index: the Java wrapper
// has refused null and unequal lengths.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setReplyTimingsFrom(
    JNIEnv* env, jclass, jint deviceNumber, jbooleanArray sent, jlongArray extraMicros,
    jintArray copies) {
  // The length of sent stands for all three arrays. Were another one shorter, its region copy
  // below would raise an ArrayIndexOutOfBoundsException, so the equal lengths are a precondition
  // of this function.
  const jsize count = env->GetArrayLength(sent);
  // The buffers hold JNI element types because the region calls write exactly those. As jboolean
  // is a byte type, this vector is an ordinary array with data(), not the packed
  // std::vector<bool>.
  std::vector<jboolean> sentNow(static_cast<std::size_t>(count));
  std::vector<jlong> extraNow(static_cast<std::size_t>(count));
  std::vector<jint> copiesNow(static_cast<std::size_t>(count));
  // The region calls copy into our own buffers, so there are no array elements to release
  // afterwards. A count of 0 is allowed and copies nothing.
  env->GetBooleanArrayRegion(sent, 0, count, sentNow.data());
  env->GetLongArrayRegion(extraMicros, 0, count, extraNow.data());
  env->GetIntArrayRegion(copies, 0, count, copiesNow.data());
  std::vector<Devices::ReplyTiming> timings;
  for (std::size_t i = 0; i < sentNow.size(); ++i) {
    // The braces fill ReplyTiming by position, so their order must follow its fields. Arrays of
    // {true, false}, {1500, 0} and {2, 1} give two entries: true with 1500 microseconds and 2,
    // then false with 0 and 1.
    timings.push_back({sentNow[i] == JNI_TRUE, std::chrono::microseconds(extraNow[i]), copiesNow[i]});
  }
  // The list goes over whole in one call, after all of it is built. Empty arrays pass an empty
  // list.
  Devices::setReplyTimings(deviceNumber, timings);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setWireModelled(JNIEnv*, jclass,
                                                                              jboolean modelled) {
  Devices::setWireModelled(modelled == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_wireModelled(JNIEnv*, jclass) {
  return Devices::wireModelled() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
