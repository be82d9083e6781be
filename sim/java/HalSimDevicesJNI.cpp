// Entry functions of com.brevant.frc.sim.HalSimDevices: the simulated
// controllers and sensor board (sim/devices/OrvexSim.h) for Java robot
// programs and tests.
#include <cstdint>
#include <string>

#include "com_brevant_frc_sim_HalSimDevices.h"
#include "sim/devices/OrvexSim.h"

namespace Devices = OrvexSim;

namespace {

// Java has no unsigned byte, so version parts arrive as 32-bit signed ints and only the low eight
// bits are kept. Out-of-range values wrap rather than clamp or fail: 255 stays 255, 256 becomes 0,
// 258 becomes 2 and -1 becomes 255.
std::uint8_t low8(jint value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Keeps all 32 bits and only changes how they are read, so a Java int can carry any serial word:
// -1 arrives as 4294967295. Words from 0x80000000 up have to be written as negative ints, or as
// hex literals, on the Java side.
std::uint32_t bits(jint value) { return static_cast<std::uint32_t>(value); }

}  // namespace

extern "C" {

// The JVM finds these functions by their exported names, built from package, class and method, so
// renaming either side alone ends in an UnsatisfiedLinkError at the first call. The jclass
// parameter marks a static native method: no Java object holds state, and all callers in the
// process share the same simulated devices. This call also starts the platform if nothing has yet,
// because the library connects before it sets the state.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setRobotEnabled(JNIEnv*, jclass,
                                                                              jboolean enabled) {
  Devices::setRobotEnabled(enabled == JNI_TRUE);
}

// The number is passed on unchecked; the range check is the library's, and its refusal comes back
// as false, not as a Java exception. A caller that ignores the result goes on with no controller
// placed.
JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_addQuad(JNIEnv*, jclass,
                                                                          jint deviceNumber) {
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

// Devices outlive the Java test that placed them, since they belong to the process, so tests
// sharing a JVM need this between them. A trace has to be ended separately with stopTrace.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_removeAll(JNIEnv*, jclass) {
  Devices::removeAll();
}

// The getters below give 0 or false for an empty device number, which looks the same as a real
// reading of 0; this query tells the two apart.
JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_present(JNIEnv*, jclass,
                                                                          jint deviceNumber) {
  return Devices::present(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

// Each part is narrowed on its own, with no carry into the next: 1, 256, 3 is stored as 1.0.3.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setFirmwareVersion(
    JNIEnv*, jclass, jint deviceNumber, jint major, jint minor, jint patch) {
  Devices::setFirmwareVersion(deviceNumber, low8(major), low8(minor), low8(patch));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setHardwareVersion(JNIEnv*, jclass,
                                                                                 jint deviceNumber,
                                                                                 jint version) {
  Devices::setHardwareVersion(deviceNumber, low8(version));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setSerialNumber(
    JNIEnv*, jclass, jint deviceNumber, jint first, jint second, jint third) {
  Devices::setSerialNumber(deviceNumber, bits(first), bits(second), bits(third));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setTemperature(JNIEnv*, jclass,
                                                                             jint deviceNumber,
                                                                             jdouble celsius) {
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

// Enabling the robot does not make this true by itself: the driver has to send an active heartbeat
// first.
JNIEXPORT jboolean JNICALL
Java_com_brevant_frc_sim_HalSimDevices_heartbeatActive(JNIEnv*, jclass, jint deviceNumber) {
  return Devices::heartbeatActive(deviceNumber) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_command(JNIEnv*, jclass,
                                                                         jint deviceNumber,
                                                                         jint channel) {
  return Devices::command(deviceNumber, channel);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_sim_HalSimDevices_motorRpm(JNIEnv*, jclass,
                                                                          jint deviceNumber,
                                                                          jint channel) {
  return Devices::motorRpm(deviceNumber, channel);
}

// By the model in OrvexSim.h, a command of 0.5 draws 50 A at standstill (100 x 0.5) and 1 A once
// the motor has reached 2500 rpm (2 x 0.5).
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
  Devices::setEncoderCount(deviceNumber, channel, count);
}

// An override of 0 amps is a real override, not a way to remove one: the channel holds an optional
// value, so only clearCurrentOverride returns to the modelled current while the controller stays
// placed. The speed override works the same way.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_setCurrentOverride(JNIEnv*, jclass,
                                                                                 jint deviceNumber,
                                                                                 jint channel,
                                                                                 jdouble amps) {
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

// The 16-bit register widens to a jint without sign extension, so the power-up configuration
// 0x8583 reads as 34179; a Java short would show it as negative. A conversion result is therefore
// also positive here, and a caller wanting signed volts must cast to short and then shift right by
// 4.
JNIEXPORT jint JNICALL Java_com_brevant_frc_sim_HalSimDevices_boardRegister(JNIEnv*, jclass,
                                                                            jint reg) {
  return Devices::boardRegister(reg);
}

// The path arrives in the JVM's modified UTF-8, which is plain UTF-8 for
// every path without NUL characters or characters beyond the basic plane.
JNIEXPORT jboolean JNICALL Java_com_brevant_frc_sim_HalSimDevices_startTraceTo(JNIEnv* env, jclass,
                                                                               jstring path) {
  const char* chars = env->GetStringUTFChars(path, nullptr);
  if (chars == nullptr) return JNI_FALSE;  // out of memory, error pending
  // The JVM's characters are valid only until they are released, so the path is copied first. That
  // leaves a single release, before the file is opened, whatever startTrace returns.
  const std::string copied(chars);
  env->ReleaseStringUTFChars(path, chars);
  // False also means that no trace is running any more, because the previous file is closed before
  // the new one is opened. A relative path is resolved against the process's working directory,
  // which setting Java's user.dir property does not move.
  return Devices::startTrace(copied.c_str()) ? JNI_TRUE : JNI_FALSE;
}

// Harmless when no trace is running. Starting again with the same path truncates the file, so copy
// or read it first.
JNIEXPORT void JNICALL Java_com_brevant_frc_sim_HalSimDevices_stopTrace(JNIEnv*, jclass) {
  Devices::stopTrace();
}

}  // extern "C"
