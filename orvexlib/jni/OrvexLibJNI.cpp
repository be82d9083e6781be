// The native methods of com.brevant.frc.orvexlib.OrvexLibJNI: each converts
// its arguments, makes one call of orvex/OrvexLib.h and converts the result.
// A handle or a value that can never be negative comes back in the one
// jint with the call's status: the value, or the negative status.
#include <bit>
#include <cstdint>

#include "com_brevant_frc_orvexlib_OrvexLibJNI.h"
#include "orvex/OrvexLib.h"

namespace {

// The Java class's constants are the C header's.
#define ORVEXLIB_SAME(name) \
  static_assert(com_brevant_frc_orvexlib_OrvexLibJNI_##name == ORVEXLIB_##name, #name)
// The macro pastes each name onto both prefixes, so a constant whose Java and C values differ
// stops the build here. That lets the methods below pass statuses, readings, settings and
// priorities straight through as plain numbers, with no table to translate them. A constant that
// has no line here goes unchecked.
ORVEXLIB_SAME(OK);
ORVEXLIB_SAME(ERROR_HANDLE);
ORVEXLIB_SAME(ERROR_DEVICE_NUMBER);
ORVEXLIB_SAME(ERROR_ALREADY_OPEN);
ORVEXLIB_SAME(ERROR_NUMBER_IN_USE);
ORVEXLIB_SAME(ERROR_READING);
ORVEXLIB_SAME(ERROR_CHANNEL);
ORVEXLIB_SAME(ERROR_FREQUENCY);
ORVEXLIB_SAME(ERROR_SPEED);
ORVEXLIB_SAME(ERROR_ARGUMENT);
ORVEXLIB_SAME(ERROR_TEXT_TRUNCATED);
ORVEXLIB_SAME(ERROR_TIMEOUT);
ORVEXLIB_SAME(ERROR_BOARD);
ORVEXLIB_SAME(ERROR_SETTING);
ORVEXLIB_SAME(ERROR_THREAD);
ORVEXLIB_SAME(ERROR_PRIORITY);
ORVEXLIB_SAME(ERROR_CLOSED);
ORVEXLIB_SAME(ERROR_FORKED);
ORVEXLIB_SAME(ERROR_PLATFORM_THREW);
ORVEXLIB_SAME(HEALTH_NOT_ASKED);
ORVEXLIB_SAME(HEALTH_ANSWERING);
ORVEXLIB_SAME(HEALTH_NOT_ANSWERING);
ORVEXLIB_SAME(HEALTH_HEARTBEATS_FAILING);
ORVEXLIB_SAME(HEALTH_REPLIES_REJECTED);
ORVEXLIB_SAME(PRIORITY_FAST);
ORVEXLIB_SAME(PRIORITY_NORMAL);
ORVEXLIB_SAME(PRIORITY_SLOW);
ORVEXLIB_SAME(SETTING_BUS_BUDGET_PERCENT);
ORVEXLIB_SAME(READING_CURRENT_AMPS);
ORVEXLIB_SAME(READING_SPEED_RPM);
ORVEXLIB_SAME(READING_TEMPERATURE_CELSIUS);
ORVEXLIB_SAME(READING_ENCODER_TICKS);
ORVEXLIB_SAME(READING_ENCODER_DISTANCE);
ORVEXLIB_SAME(READING_INPUT_RAW);
ORVEXLIB_SAME(READING_INPUT_VOLTS);
ORVEXLIB_SAME(TEXT_FIRMWARE);
ORVEXLIB_SAME(TEXT_HARDWARE);
ORVEXLIB_SAME(TEXT_SERIAL);
ORVEXLIB_SAME(NEVER_RECEIVED);
ORVEXLIB_SAME(FRESH);
ORVEXLIB_SAME(STALE);
ORVEXLIB_SAME(SETTING_POLL_EXPIRY_MS);
ORVEXLIB_SAME(SETTING_STALE_ROUNDS);
ORVEXLIB_SAME(SETTING_LATE_REPLY_MS);
ORVEXLIB_SAME(SETTING_BUS_PRIORITY);
ORVEXLIB_SAME(SETTING_BUS_PRIORITY_IN_EFFECT);
#undef ORVEXLIB_SAME

// The sample's fields in the order the Java class reads them.
static_assert(com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_VALUE_BITS == 0 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_RECEIVED_MICROS == 1 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_STATE == 2 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_UPDATES == 3 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_FIELDS == 4);

// The fields of a health and of a bus load in the order the Java classes
// read them.
static_assert(com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_CHANGED_MICROS == 0 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_STATE == 1 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_LAST_STATUS == 2 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_MISSES == 3 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_REJECTS == 4 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_LATE_REPLIES == 5 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_SEND_FAILURES == 6 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_FIELDS == 7);
// These checks fix the Java indices only. The order of the values themselves is set by the fields
// list in busLoad, so moving a field means changing the constant, this check and that list
// together.
static_assert(com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_PLANNED == 0 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_WANTED == 1 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_PERIODIC == 2 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_REPORTED == 3 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_REPORTED_MICROS == 4 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_REPORTED_STATUS == 5 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_STRETCHED == 6 &&
              com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_FIELDS == 7);

// The value (never negative) a call wrote, or the call's status when it is
// an error.
jint valueOr(OrvexLib_Status status, std::int32_t value) {
  // Works only while the value cannot be negative, because the Java side tells the two apart by
  // sign. With ORVEXLIB_OK and a value of 3 the result is 3; with a status of -2 the result is -2
  // and the value is dropped.
  return status == ORVEXLIB_OK ? value : status;
}

}  // namespace

extern "C" {

// The JVM finds these functions by their exported names, built from the Java package, class and
// method. Renaming any of those on one side only leaves the Java method unlinked, and calling it
// then throws UnsatisfiedLinkError.
JNIEXPORT jstring JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_statusText(JNIEnv* env, jclass,
                                                                              jint status) {
  // NewStringUTF copies the characters into a new Java string, so the C text is neither kept nor
  // freed here. It returns null with an OutOfMemoryError pending if the string cannot be made.
  return env->NewStringUTF(OrvexLib_statusText(status));
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_openQuad(JNIEnv*, jclass,
                                                                         jint deviceNumber) {
  // Starts at 0 so that valueOr is passed a defined number even when the open fails without
  // writing a handle.
  OrvexLib_Handle handle = 0;
  const OrvexLib_Status status = OrvexLib_openQuad(deviceNumber, &handle);
  return valueOr(status, handle);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_openSmall(JNIEnv*, jclass,
                                                                          jint deviceNumber) {
  OrvexLib_Handle handle = 0;
  const OrvexLib_Status status = OrvexLib_openSmall(deviceNumber, &handle);
  // The handle goes back in the same form as from openQuad, and the methods below pass it on
  // without asking which open call made it.
  return valueOr(status, handle);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_openBoard(JNIEnv*, jclass,
                                                                          jint port,
                                                                          jdouble referenceVolts) {
  OrvexLib_Handle handle = 0;
  // A refused port or reference voltage comes back as a negative status and raises no Java
  // exception here, unlike the C++ class VenliBoard, which throws on the same failure.
  const OrvexLib_Status status = OrvexLib_openBoard(port, referenceVolts, &handle);
  return valueOr(status, handle);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_close(JNIEnv*, jclass,
                                                                      jint handle) {
  // No handle is stored on this side, so the Java caller must keep the one it got from the open
  // call until it passes it here.
  return OrvexLib_close(handle);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_setSpeed(JNIEnv*, jclass,
                                                                         jint handle, jint channel,
                                                                         jdouble speed) {
  // The speed goes through unchanged, neither clamped nor checked here. A refusal shows only in
  // the returned status, so a caller that ignores the result will not notice it.
  return OrvexLib_setSpeed(handle, channel, speed);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_disable(JNIEnv*, jclass,
                                                                        jint handle, jint channel) {
  return OrvexLib_disable(handle, channel);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_configure(JNIEnv*, jclass,
                                                                          jint handle, jint channel,
                                                                          jint frequencyHz) {
  return OrvexLib_configure(handle, channel, frequencyHz);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_resetEncoder(JNIEnv*, jclass,
                                                                             jint handle,
                                                                             jint channel) {
  return OrvexLib_resetEncoder(handle, channel);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_setDistancePerTick(
    JNIEnv*, jclass, jint handle, jint channel, jdouble distancePerTick) {
  return OrvexLib_setDistancePerTick(handle, channel, distancePerTick);
}

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_readValue(JNIEnv*, jclass,
                                                                             jint handle,
                                                                             jint reading,
                                                                             jint index) {
  // The whole jdouble is the value, which leaves no room for a status. A caller that must know
  // whether the number is usable needs readState, or read, which returns a status as well.
  return OrvexLib_readValue(handle, reading, index);
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_readReceivedMicros(
    JNIEnv*, jclass, jint handle, jint reading, jint index) {
  // This, readValue and readState are separate calls, so a new reply may arrive between them and
  // their results may belong to different samples. Use read when value, time and state have to
  // match.
  return OrvexLib_readReceivedMicros(handle, reading, index);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_readState(JNIEnv*, jclass,
                                                                          jint handle,
                                                                          jint reading,
                                                                          jint index) {
  return OrvexLib_readState(handle, reading, index);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_read(JNIEnv* env, jclass,
                                                                     jint handle, jint reading,
                                                                     jint index,
                                                                     jlongArray sample) {
  OrvexLib_Sample taken{};
  const OrvexLib_Status status = OrvexLib_read(handle, reading, index, &taken);
  // On an error the Java array is left untouched and still holds whatever it held before, so the
  // caller must check the status before using it.
  if (status == ORVEXLIB_OK) {
    // The double travels as its raw 64 bits so that one long array can carry every field; Java
    // turns it back with Double.longBitsToDouble. For example, 1.0 goes over as
    // 0x3FF0000000000000. An ordinary numeric conversion would cut 0.5 down to 0. The order here
    // must follow the SAMPLE_ constants.
    const jlong fields[] = {std::bit_cast<jlong>(taken.value), taken.receivedMicros, taken.state,
                            taken.updates};
    // The array must be non-null and hold at least 4 elements. With a shorter one nothing is
    // copied, and an ArrayIndexOutOfBoundsException is thrown once this method returns to Java.
    env->SetLongArrayRegion(sample, 0, com_brevant_frc_orvexlib_OrvexLibJNI_SAMPLE_FIELDS,
                            fields);
  }
  return status;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_waitForUpdate(JNIEnv*, jclass,
                                                                              jint handle,
                                                                              jint reading,
                                                                              jint index,
                                                                              jint timeoutMs) {
  OrvexLib_Sample sample{};
  // The sample is filled only because the call takes one, and is then dropped. Java gets just the
  // status and fetches the new value with a separate read.
  return OrvexLib_waitForUpdate(handle, reading, index, timeoutMs, &sample);
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_readText(JNIEnv* env, jclass,
                                                                            jint handle,
                                                                            jint text) {
  char buffer[ORVEXLIB_TEXT_CAPACITY] = "";
  // The null last argument means no sample is wanted with the text; readTextState is the method
  // that asks for one.
  const OrvexLib_Status status = OrvexLib_readText(handle, text, buffer, sizeof buffer, nullptr);
  // Any status other than ORVEXLIB_OK gives null, a truncated text included, and the reason is
  // lost here; readTextState returns it. The characters are copied into the Java string before the
  // local buffer goes away.
  return status == ORVEXLIB_OK ? env->NewStringUTF(buffer) : nullptr;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_readTextState(JNIEnv*, jclass,
                                                                              jint handle,
                                                                              jint text) {
  char buffer[ORVEXLIB_TEXT_CAPACITY] = "";
  OrvexLib_Sample sample{};
  // Here the text is read and thrown away, and only the state from the sample is passed back.
  const OrvexLib_Status status = OrvexLib_readText(handle, text, buffer, sizeof buffer, &sample);
  return valueOr(status, sample.state);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_answering(JNIEnv*, jclass,
                                                                          jint handle) {
  std::int32_t answering = 0;
  const OrvexLib_Status status = OrvexLib_answering(handle, &answering);
  // The result is a jint and not a jboolean so that a negative status can share it. Java must
  // therefore test for a negative number before treating it as a yes or no.
  return valueOr(status, answering);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_health(JNIEnv* env, jclass,
                                                                       jint handle,
                                                                       jlongArray health) {
  OrvexLib_Health taken{};
  const OrvexLib_Status status = OrvexLib_health(handle, &taken);
  if (status == ORVEXLIB_OK) {
    // The order must follow the HEALTH_ constants, from changedMicros at 0 to sendFailures at 6.
    // Narrower integers widen to jlong, and the braces make the compiler reject a field type that
    // might not fit.
    const jlong fields[] = {taken.changedMicros, taken.state,       taken.lastPlatformStatus,
                            taken.misses,        taken.rejects,     taken.lateReplies,
                            taken.sendFailures};
    // The Java array needs room for all 7 fields, under the same conditions as the array in read.
    env->SetLongArrayRegion(health, 0, com_brevant_frc_orvexlib_OrvexLibJNI_HEALTH_FIELDS, fields);
  }
  return status;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_healthState(JNIEnv*, jclass,
                                                                            jint handle) {
  OrvexLib_Health taken{};
  const OrvexLib_Status status = OrvexLib_health(handle, &taken);
  // Takes the whole health record but returns one field, which spares a caller that wants only the
  // state from supplying an array.
  return valueOr(status, taken.state);
}

JNIEXPORT jstring JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_healthText(JNIEnv* env, jclass,
                                                                              jint state) {
  return env->NewStringUTF(OrvexLib_healthText(state));
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_busLoad(JNIEnv* env, jclass,
                                                                        jdoubleArray load) {
  OrvexLib_BusLoad taken{};
  // There is no handle argument, since the load belongs to the bus and not to one device.
  const OrvexLib_Status status = OrvexLib_busLoad(&taken);
  if (status == ORVEXLIB_OK) {
    // The casts are required, because braces do not allow an integer variable to turn into a
    // double implicitly. Microseconds stay exact in a double up to 2^53, which is about 285 years.
    const jdouble fields[] = {taken.planned,
                              taken.wanted,
                              taken.periodic,
                              taken.reported,
                              static_cast<jdouble>(taken.reportedMicros),
                              static_cast<jdouble>(taken.reportedStatus),
                              static_cast<jdouble>(taken.stretched)};
    // Copies 7 doubles, so the Java array must be a double array of at least that length, unlike
    // the long arrays of read and health.
    env->SetDoubleArrayRegion(load, 0, com_brevant_frc_orvexlib_OrvexLibJNI_LOAD_FIELDS, fields);
  }
  return status;
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_setPriority(JNIEnv*, jclass,
                                                                            jint handle,
                                                                            jint reading,
                                                                            jint index,
                                                                            jint priority) {
  return OrvexLib_setPriority(handle, reading, index, priority);
}

JNIEXPORT jlong JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_nowMicros(JNIEnv*, jclass) {
  return OrvexLib_nowMicros();
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_setSetting(JNIEnv*, jclass,
                                                                           jint setting,
                                                                           jint value) {
  return OrvexLib_setSetting(setting, value);
}

JNIEXPORT jint JNICALL Java_com_brevant_frc_orvexlib_OrvexLibJNI_getSetting(JNIEnv*, jclass,
                                                                           jint setting) {
  std::int32_t value = 0;
  const OrvexLib_Status status = OrvexLib_getSetting(setting, &value);
  // Relies on settings never being negative; a negative one would look like an error to Java.
  return valueOr(status, value);
}

}  // extern "C"
