// The natives of the Java command benchmark: methods with the driver's
// set-motor-speed signatures that do nothing or only send one fixed frame, and
// the simulated platform's recording switch. Never part of libOrvexDriver.so.
#include <cstdint>

#include "com_brevant_frc_bench_EmptyNatives.h"
#include "com_brevant_frc_bench_SendOnlyNatives.h"
#include "com_brevant_frc_bench_SimulatedPlatform.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "sim/platform/HalSim.h"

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

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SimulatedPlatform_setRecording(JNIEnv*, jclass,
                                                                                 jboolean on) {
  HalSim::setRecording(on != JNI_FALSE);
}

}  // extern "C"
