// No C++ exception leaves an entry for the Java virtual machine, whatever the
// platform's calls throw (in desktop simulation they run user callbacks; the
// stand-in's faults throw from them). Every entry that reaches the platform,
// with each platform call in turn throwing.
#include <gtest/gtest.h>

#include <string>

#include "com_brevant_frc_jni_OrvexQuadEncoderJNI.h"
#include "com_brevant_frc_jni_OrvexQuadJNI.h"
#include "com_brevant_frc_jni_OrvexSmallEncoderJNI.h"
#include "com_brevant_frc_jni_OrvexSmallJNI.h"
#include "com_brevant_frc_jni_VenliJNI.h"
#include "standin/control/HalSim.h"
#include "tests/support/jni/FakeJniEnv.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

namespace {

using HalSim::Call;

// One call of an entry with fixed arguments. The lambdas in the tables capture nothing, so they
// convert to this plain function pointer, and they drop whatever the entry returns: only an
// escaping exception counts.
struct Entry {
  const char* name;
  void (*call)(JNIEnv* env);
};

// A fixed value, not one obtained from the create rows. It differs from 0, which is what a failed
// create returns.
constexpr jlong kHandle = 1;

// An entry function by its class and Java method name.
#define QUAD(method) Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1##method
// In a JNI function name, _1 stands for an underscore in the Java name. QUAD_ENCODER(resetEncoder)
// is therefore the entry of the Java method c_OrvexQuadEncoder_resetEncoder.
#define QUAD_ENCODER(method) \
  Java_com_brevant_frc_jni_OrvexQuadEncoderJNI_c_1OrvexQuadEncoder_1##method
#define SMALL(method) Java_com_brevant_frc_jni_OrvexSmallJNI_c_1OrvexSmall_1##method
#define SMALL_ENCODER(method) \
  Java_com_brevant_frc_jni_OrvexSmallEncoderJNI_c_1OrvexSmallEncoder_1##method
// The methods of this class carry no class name after the c_ prefix: VENLI(closeI2C) is the entry
// of c_closeI2C.
#define VENLI(method) Java_com_brevant_frc_jni_VenliJNI_c_1##method

// clang-format off
const Entry kQuad[] = {
    {"create", [](JNIEnv* e) { QUAD(create)(e, nullptr, 5, 1000, JNI_FALSE, 0); }},
    {"destroy", [](JNIEnv* e) { QUAD(destroy)(e, nullptr, kHandle); }},
    {"getID", [](JNIEnv* e) { QUAD(getID)(e, nullptr, kHandle); }},
    {"getFrequency", [](JNIEnv* e) { QUAD(getFrequency)(e, nullptr, kHandle); }},
    {"getFirmwareVersion", [](JNIEnv* e) { QUAD(getFirmwareVersion)(e, nullptr, kHandle); }},
    {"getHardwareVersion", [](JNIEnv* e) { QUAD(getHardwareVersion)(e, nullptr, kHandle); }},
    {"getSerialNumber", [](JNIEnv* e) { QUAD(getSerialNumber)(e, nullptr, kHandle); }},
    {"configureMotor", [](JNIEnv* e) { QUAD(configureMotor)(e, nullptr, kHandle, 1000, 1); }},
    {"disableMotor", [](JNIEnv* e) { QUAD(disableMotor)(e, nullptr, kHandle, 1); }},
    {"setMotorSpeed", [](JNIEnv* e) { QUAD(setMotorSpeed)(e, nullptr, kHandle, 1, 0.5); }},
    {"getCurrent", [](JNIEnv* e) { QUAD(getCurrent)(e, nullptr, kHandle, 1); }},
    {"getControllerTemp", [](JNIEnv* e) { QUAD(getControllerTemp)(e, nullptr, kHandle); }},
    {"getRPM", [](JNIEnv* e) { QUAD(getRPM)(e, nullptr, kHandle, 1); }},
};

const Entry kQuadEncoder[] = {
    {"getEncoderDistance",
     [](JNIEnv* e) { QUAD_ENCODER(getEncoderDistance)(e, nullptr, kHandle, 1, 0.5, 0, 0.0); }},
    {"resetEncoder", [](JNIEnv* e) { QUAD_ENCODER(resetEncoder)(e, nullptr, kHandle, 1); }},
};

// The same operations as in kQuad where both models have them, but without a channel argument.
const Entry kSmall[] = {
    {"create", [](JNIEnv* e) { SMALL(create)(e, nullptr, 6, 1000, JNI_FALSE); }},
    {"destroy", [](JNIEnv* e) { SMALL(destroy)(e, nullptr, kHandle); }},
    {"getID", [](JNIEnv* e) { SMALL(getID)(e, nullptr, kHandle); }},
    {"getFrequency", [](JNIEnv* e) { SMALL(getFrequency)(e, nullptr, kHandle); }},
    {"getFirmwareVersion", [](JNIEnv* e) { SMALL(getFirmwareVersion)(e, nullptr, kHandle); }},
    {"getHardwareVersion", [](JNIEnv* e) { SMALL(getHardwareVersion)(e, nullptr, kHandle); }},
    {"getSerialNumber", [](JNIEnv* e) { SMALL(getSerialNumber)(e, nullptr, kHandle); }},
    {"configureMotor", [](JNIEnv* e) { SMALL(configureMotor)(e, nullptr, kHandle, 1000); }},
    {"disableMotor", [](JNIEnv* e) { SMALL(disableMotor)(e, nullptr, kHandle); }},
    {"setMotorSpeed", [](JNIEnv* e) { SMALL(setMotorSpeed)(e, nullptr, kHandle, 0.5); }},
    {"getCurrent", [](JNIEnv* e) { SMALL(getCurrent)(e, nullptr, kHandle); }},
};

const Entry kSmallEncoder[] = {
    {"getEncoderDistance",
     [](JNIEnv* e) { SMALL_ENCODER(getEncoderDistance)(e, nullptr, kHandle, 0.5, 0, 0.0); }},
    {"resetEncoder", [](JNIEnv* e) { SMALL_ENCODER(resetEncoder)(e, nullptr, kHandle); }},
};

// The rows run in this order, so the bus is initialised before the two reads and closed last.
const Entry kVenli[] = {
    {"initializeI2C", [](JNIEnv* e) { VENLI(initializeI2C)(e, nullptr, 2.048f); }},
    {"getRawValue", [](JNIEnv* e) { VENLI(getRawValue)(e, nullptr, 1); }},
    {"getVoltage", [](JNIEnv* e) { VENLI(getVoltage)(e, nullptr, 1); }},
    {"closeI2C", [](JNIEnv* e) { VENLI(closeI2C)(e, nullptr); }},
};
// clang-format on

const struct {
  // Every table runs against this whole list, including calls that an entry does not make. A
  // platform call added to HalSim is covered only once it has a row here.
  Call call;
  const char* name;
} kCalls[] = {{Call::InitializeCAN, "InitializeCAN"},
              {Call::CleanCAN, "CleanCAN"},
              {Call::SendMessage, "SendMessage"},
              {Call::ReceiveMessage, "ReceiveMessage"},
              {Call::ReadCANPacketLatest, "ReadCANPacketLatest"},
              {Call::InitializeI2C, "InitializeI2C"},
              {Call::WriteI2C, "WriteI2C"},
              {Call::ReadI2C, "ReadI2C"},
              {Call::CloseI2C, "CloseI2C"}};

class BoundaryTest : public TestFrames::SimTest {
 protected:
  // N is deduced from the table, so a new row is run without a count to update. kQuad's 13 entries
  // with 9 platform calls make 117 combinations.
  template <std::size_t N>
  static void expectNoneThrows(const Entry (&entries)[N]) {
    const Sleeps::Instant instant;
    // Keeps the lines that failing entries print out of the test's output; their text is not
    // checked here.
    const CapturedStdout quiet;
    FakeJniEnv env;
    for (const Entry& entry : entries) {
      for (const auto& call : kCalls) {
        // A failure inside the loops would otherwise not tell which of the combinations it belongs
        // to.
        SCOPED_TRACE(std::string(entry.name) + " with " + call.name + " throwing");
        // Armed for the calling thread only, so the entry has to be called directly from here and
        // not from a helper thread.
        HalSim::throwOnNextCallOnThisThread(call.call);
        // An exception that does escape is caught and reported by the macro, so the remaining
        // combinations still run.
        EXPECT_NO_THROW(entry.call(env.get()));
        // An entry that never makes the armed call leaves its fault pending. Without the reset it
        // would go off in a later combination and be reported under the wrong names.
        HalSim::reset();
      }
    }
  }
};

// One test for each table, so a failure names the Java class. An entry added to a table needs
// nothing more, but a new table needs its own line here.
TEST_F(BoundaryTest, OrvexQuadJNI) { expectNoneThrows(kQuad); }
TEST_F(BoundaryTest, OrvexQuadEncoderJNI) { expectNoneThrows(kQuadEncoder); }
TEST_F(BoundaryTest, OrvexSmallJNI) { expectNoneThrows(kSmall); }
TEST_F(BoundaryTest, OrvexSmallEncoderJNI) { expectNoneThrows(kSmallEncoder); }
TEST_F(BoundaryTest, VenliJNI) { expectNoneThrows(kVenli); }

}  // namespace
