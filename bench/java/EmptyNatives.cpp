// The natives of the Java benchmarks: methods with the driver's
// set-motor-speed signatures and with the shapes of the device API's read,
// state and speed entries that do nothing or only send one fixed frame, and
// the simulated platform's recording switch. Never part of a shipped library.
#include <cstdint>

#include "com_brevant_frc_bench_EmptyNatives.h"
#include "com_brevant_frc_bench_OrvexLibEmptyNatives.h"
#include "com_brevant_frc_bench_OrvexLibSendOnlyNatives.h"
#include "com_brevant_frc_bench_SendOnlyNatives.h"
#include "com_brevant_frc_bench_SimulatedPlatform.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"

namespace {

// A speed frame (0.5 on motor 1) to the device number that the benchmark
// opened the model's controller at, as the driver's command would send.
void sendSpeedFrame(std::uint32_t deviceNumber) {
  std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};
  Platform::sendFrame(Platform::kBus,
                      Orvex::identifierBase(Orvex::Api::setMotorSpeed) + deviceNumber, frame);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_EmptyNatives_c_1OrvexQuad_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jint, jdouble) {}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_EmptyNatives_c_1OrvexSmall_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jdouble) {}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SendOnlyNatives_c_1OrvexQuad_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jint, jdouble) {
  sendSpeedFrame(1);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SendOnlyNatives_c_1OrvexSmall_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jdouble) {
  sendSpeedFrame(2);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_bench_OrvexLibEmptyNatives_readValue(JNIEnv*, jclass,
                                                                                   jint, jint,
                                                                                   jint) {
  return 0.0;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_bench_OrvexLibEmptyNatives_readState(JNIEnv*, jclass,
                                                                                jint, jint, jint) {
  return 1;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_bench_OrvexLibEmptyNatives_setSpeed(JNIEnv*, jclass,
                                                                               jint, jint,
                                                                               jdouble) {
  return 0;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_bench_OrvexLibSendOnlyNatives_setSpeed(JNIEnv*, jclass,
                                                                                  jint, jint,
                                                                                  jdouble) {
  sendSpeedFrame(1);
  return 0;
}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SimulatedPlatform_setRecording(JNIEnv*, jclass,
                                                                                 jboolean on) {
  HalSim::setRecording(on != JNI_FALSE);
}

}  // extern "C"
