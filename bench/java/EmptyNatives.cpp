// The natives of the Java command benchmark: methods with the driver's
// set-motor-speed signatures that do nothing or only send one fixed frame, and
// the simulated platform's recording switch. Never part of libOrvexDriver.so.
#include <cstdint>

#include "com_brevant_frc_bench_EmptyNatives.h"
#include "com_brevant_frc_bench_SendOnlyNatives.h"
#include "com_brevant_frc_bench_SimulatedPlatform.h"
#include "link/Catalogue.h"
#include "link/hal_can.h"
#include "sim/HalSim.h"

namespace {

// Speed 0.5 on motor 1 of device 1, as the benchmark's own commands send.
void sendSpeedFrame() {
  std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};
  std::int32_t status = 0;
  HAL_CAN_SendMessage(Orvex::identifierBase(Orvex::Api::setMotorSpeed) + 1, frame,
                      Orvex::kFrameLength, 0, &status);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_EmptyNatives_c_1OrvexQuad_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jint, jdouble) {}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_EmptyNatives_c_1OrvexSmall_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jdouble) {}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SendOnlyNatives_c_1OrvexQuad_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jint, jdouble) {
  sendSpeedFrame();
}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SendOnlyNatives_c_1OrvexSmall_1setMotorSpeed(
    JNIEnv*, jclass, jlong, jdouble) {
  sendSpeedFrame();
}

JNIEXPORT void JNICALL Java_com_brevant_frc_bench_SimulatedPlatform_setRecording(JNIEnv*, jclass,
                                                                                 jboolean on) {
  HalSim::setRecording(on != JNI_FALSE);
}

}  // extern "C"
