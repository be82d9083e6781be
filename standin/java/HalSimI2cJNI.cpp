// Entry functions of com.brevant.frc.simcontrol.HalSimI2c: the simulated I2C bus
// (standin/control/HalSimI2c.h) for Java tests.
#include <vector>

#include "com_brevant_frc_simcontrol_HalSimI2c.h"
#include "standin/control/HalSimI2c.h"
#include "standin/java/JavaArrays.h"

namespace I2c = HalSim::I2c;

extern "C" {

// Per transfer: write (1) or read (0), port, address, count, result, the
// number of bytes, then the bytes.
JNIEXPORT jintArray JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_transfersFlat(JNIEnv* env,
                                                                                    jclass) {
  // Records vary in length, six numbers and then the bytes, so a reader steps from one to the next
  // by the sixth. A write of 10 and 255 to address 72 on port 1 with result 0 gives 1, 1, 72, 2,
  // 0, 2, 10, 255.
  std::vector<jint> flat;
  for (const auto& transfer : I2c::transfers()) {
    // The count is what the caller passed and need not equal the number of bytes kept, so both are
    // given.
    flat.insert(flat.end(),
                {transfer.kind == I2c::Kind::Write ? 1 : 0, transfer.port, transfer.address,
                 transfer.count, transfer.result, static_cast<jint>(transfer.bytes.size())});
    // The bytes widen from unsigned values and reach Java as 0 to 255, never negative as a Java
    // byte could be.
    flat.insert(flat.end(), transfer.bytes.begin(), transfer.bytes.end());
  }
  return JavaArrays::ints(env, flat);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_clearTransfers(JNIEnv*, jclass) {
  I2c::clearTransfers();
}

JNIEXPORT jintArray JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_openedPorts(JNIEnv* env,
                                                                                  jclass) {
  // The list needs a name: begin and end must come from the same vector, and two calls of
  // openedPorts would give two separate copies.
  const std::vector<std::int32_t> ports = I2c::openedPorts();
  return JavaArrays::ints(env, std::vector<jint>(ports.begin(), ports.end()));
}

JNIEXPORT jintArray JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_closedPorts(JNIEnv* env,
                                                                                  jclass) {
  const std::vector<std::int32_t> ports = I2c::closedPorts();
  return JavaArrays::ints(env, std::vector<jint>(ports.begin(), ports.end()));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_queueReadData(JNIEnv* env, jclass,
                                                                               jbyteArray bytes) {
  // One call queues one read, whatever the length of the array.
  I2c::queueRead(JavaArrays::fromJava(env, bytes));
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_setAcknowledged(
    JNIEnv*, jclass, jboolean acknowledged) {
  I2c::setAcknowledged(acknowledged != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_HalSimI2c_reset(JNIEnv*, jclass) {
  I2c::reset();
}

}  // extern "C"
