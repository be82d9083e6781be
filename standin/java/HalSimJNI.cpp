// Entry functions of com.brevant.frc.simcontrol.HalSim: the simulated platform's
// control interface (standin/control/HalSim.h) for Java tests.
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "com_brevant_frc_simcontrol_HalSim.h"
#include "standin/control/HalSim.h"
#include "standin/control/HalSimI2c.h"
#include "standin/java/JavaArrays.h"

namespace {

// Up to 8 bytes of a Java array, the rest 0.
HalSim::Bytes bytesOf(JNIEnv* env, jbyteArray array) {
  // The Java array is copied out first, so the rest works on plain C++ data.
  const std::vector<std::uint8_t> given = JavaArrays::fromJava(env, array);
  // The empty braces set all 8 bytes to 0, which is what fills up a short array.
  HalSim::Bytes bytes{};
  // The smaller size bounds both reading and writing: 3 bytes given are followed by 5 zeros, and
  // of 10 given the last 2 are dropped.
  std::copy_n(given.begin(), std::min(given.size(), bytes.size()), bytes.begin());
  return bytes;
}

// The 8 data bytes as one little-endian number.
jlong packed(const HalSim::Bytes& data) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The byte is widened to 64 bits before the shift; as a plain int it could not be shifted by
    // 32 or more. Bytes 1 and 2 followed by zeros give 1 + 2 * 256 = 513.
    value |= std::uint64_t{data[i]} << (8 * i);
  }
  // A last byte of 0x80 or more makes the number negative in Java, but all 64 bits are kept.
  return static_cast<jlong>(value);
}

}  // namespace

extern "C" {

// Per frame: identifier, data, length, period, 1 if sent by the calling thread.
JNIEXPORT jlongArray JNICALL Java_com_brevant_frc_simcontrol_HalSim_sentFramesFlat(JNIEnv* env,
                                                                                   jclass) {
  // Each frame takes five numbers, so frame i starts at index 5 * i.
  std::vector<jlong> flat;
  for (const auto& frame : HalSim::sentFrames()) {
    // The identifier widens from an unsigned type and so is never negative here. The thread is
    // compared now, during the Java call: frames sent by a heartbeat thread give 0.
    flat.insert(flat.end(),
                {jlong{frame.identifier}, packed(frame.data), jlong{frame.length},
                 jlong{frame.periodMs}, frame.sender == std::this_thread::get_id() ? 1 : 0});
  }
  return JavaArrays::longs(env, flat);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_clearSentFrames(JNIEnv*, jclass) {
  HalSim::clearSentFrames();
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_queueReplyData(
    JNIEnv* env, jclass, jint identifier, jint status, jint length, jbyteArray data) {
  // The length is cut to one byte and is independent of the array, so a test can report 12 or 2
  // for any data.
  HalSim::queueReply(static_cast<std::uint32_t>(identifier),
                     {status, static_cast<std::uint8_t>(length), bytesOf(env, data)});
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_setLatestFrameData(
    JNIEnv* env, jclass, jint handle, jint apiId, jbyteArray data) {
  HalSim::setLatestFrame(handle, apiId, bytesOf(env, data));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_throwOnNextCall(JNIEnv*, jclass,
                                                                              jint call) {
  // The number is the position in HalSim::Call, counted from 0: 2 is SendMessage and 3 is
  // ReceiveMessage. The Java side must keep the same order, and an entry added in the middle
  // shifts those after it.
  HalSim::throwOnNextCall(static_cast<HalSim::Call>(call));
}

JNIEXPORT void JNICALL
Java_com_brevant_frc_simcontrol_HalSim_throwOnNextCallOnThisThread(JNIEnv*, jclass, jint call) {
  // A native method runs on the Java thread that called it, so the fault is meant for that
  // thread's own next call.
  HalSim::throwOnNextCallOnThisThread(static_cast<HalSim::Call>(call));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_throwOnNextCallFor(JNIEnv*, jclass,
                                                                                 jint call,
                                                                                 jint identifier) {
  HalSim::throwOnNextCallFor(static_cast<HalSim::Call>(call),
                             static_cast<std::uint32_t>(identifier));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_setSystemActive(JNIEnv*, jclass,
                                                                              jint state) {
  // By position in SystemActive: 0 is inactive, 1 active and 2 alternates within each thread.
  HalSim::setSystemActive(static_cast<HalSim::SystemActive>(state));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_setNextHandle(JNIEnv*, jclass,
                                                                            jint handle) {
  HalSim::setNextHandle(handle);
}

// Per open: manufacturer, device number, device type, handle.
JNIEXPORT jintArray JNICALL Java_com_brevant_frc_simcontrol_HalSim_opensFlat(JNIEnv* env, jclass) {
  // Four numbers per open, so open i starts at index 4 * i.
  std::vector<jint> flat;
  for (const auto& open : HalSim::opens()) {
    flat.insert(flat.end(), {open.manufacturer, open.deviceId, open.deviceType, open.handle});
  }
  return JavaArrays::ints(env, flat);
}

JNIEXPORT jintArray JNICALL Java_com_brevant_frc_simcontrol_HalSim_releases(JNIEnv* env, jclass) {
  const std::vector<std::int32_t> released = HalSim::releases();
  return JavaArrays::ints(env, std::vector<jint>(released.begin(), released.end()));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_setRecording(JNIEnv*, jclass,
                                                                           jboolean on) {
  // The I2C bus has its own recording switch, so both must be set, or transfers would go on being
  // recorded after Java turned recording off.
  HalSim::setRecording(on != JNI_FALSE);
  HalSim::I2c::setRecording(on != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_setRecordLimitTo(JNIEnv*, jclass,
                                                                               jint entries) {
  // The limit must not be negative: size_t is unsigned, and -1 would turn into its largest value.
  HalSim::setRecordLimit(static_cast<std::size_t>(entries));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSim_reset(JNIEnv*, jclass) {
  // One call is enough here, unlike for recording, since this reset covers the I2C bus too.
  HalSim::reset();
}

}  // extern "C"
