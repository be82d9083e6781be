// The stand-in's SimDevices through the platform's calls, as WPILib's desktop
// platform keeps them: unique names, values found by name, callbacks told of
// every change (and free to call the platform), directions not enforced, and
// the robot controller's stubs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/HalSimDeviceData.h"
#include "platform/SimDevice.h"
#include "standin/control/HalSimSimDevice.h"
#include "tests/support/platform/SimValues.h"

namespace {

using TestSimValues::booleanValue;
using TestSimValues::doubleValue;
using TestSimValues::intValue;
using TestSimValues::longValue;
using TestSimValues::read;

// Drives simulated devices and their named values through the HAL_ and HALSIM_ calls and compares
// what the platform hands back or tells callbacks. The platform's state is shared by the whole
// process, so SetUp leaves robot mode and resets the data before each test; slot numbers then
// start again at 1, which some tests rely on. Callbacks get a pointer to a test's local as param,
// append what they are told to it, and the test compares the collected entries afterwards. Several
// tests leave callbacks registered on such locals, and the next reset is what drops them.
class SimDeviceSim : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::SimDevice::actAsRobot(false);
    HALSIM_ResetSimDeviceData();
  }
};

// What callbacks were told, one line per call.
struct Told {
  // A registered callback holds a bare pointer to its Told, so the Told has to outlive any call
  // that could still trigger that callback.
  std::vector<std::string> lines;

  static void device(const char* name, void* param, HAL_SimDeviceHandle handle) {
    static_cast<Told*>(param)->lines.push_back(std::string(name) + " " + std::to_string(handle));
  }
  static void value(const char* name, void* param, HAL_SimValueHandle, int32_t direction,
                    const HAL_Value* value) {
    // A double prints with six decimals, so 1.5 becomes "1.500000", and an int prints plainly.
    // Other types show only their type number, because reading v_double or v_int for them would
    // take the wrong member of the union.
    const auto shown = value->type == HAL_DOUBLE ? std::to_string(value->data.v_double)
                       : value->type == HAL_INT  ? std::to_string(value->data.v_int)
                                                 : "type " + std::to_string(value->type);
    static_cast<Told*>(param)->lines.push_back(std::string(name) + " " +
                                               std::to_string(direction) + " " + shown);
  }
};

// --- Devices -----------------------------------------------------------------

TEST_F(SimDeviceSim, NamesAreUniqueAndFoundExactly) {
  const HAL_SimDeviceHandle quad = HAL_CreateSimDevice("CANMotor:Quad[1]");
  ASSERT_GT(quad, 0);
  // A taken name gives 0, the failure result, and not the handle of the device that already has
  // it.
  EXPECT_EQ(HAL_CreateSimDevice("CANMotor:Quad[1]"), 0);
  const HAL_SimDeviceHandle other = HAL_CreateSimDevice("CANMotor:Quad[2]");
  EXPECT_GT(other, 0);
  EXPECT_NE(other, quad);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("CANMotor:Quad[1]"), quad);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("Quad[1]"), 0);  // the prefix is part of the name
  EXPECT_STREQ(HAL_GetSimDeviceName(quad), "CANMotor:Quad[1]");
  EXPECT_STREQ(HALSIM_GetSimDeviceName(other), "CANMotor:Quad[2]");
  EXPECT_EQ(HAL_GetSimDeviceName(4000), nullptr);
  EXPECT_EQ(HAL_CreateSimDevice(nullptr), 0);
}

TEST_F(SimDeviceSim, FreeingTellsItsCallbacksAndReleasesTheName) {
  Told created;
  Told freed;
  const HAL_SimDeviceHandle early = HAL_CreateSimDevice("Gyro:Early");
  // The last argument asks to be told at once of matching devices that already exist, so
  // Gyro:Early comes first in created.lines although it was made before the registration.
  const int32_t createdUid =
      HALSIM_RegisterSimDeviceCreatedCallback("Gyro:", &created, Told::device, 1);
  // An empty prefix matches every device name. Asking for an immediate call has no effect here:
  // freed.lines ends up with the one real free and no entry for the live device.
  const int32_t freedUid = HALSIM_RegisterSimDeviceFreedCallback("", &freed, Told::device, 1);
  EXPECT_GE(createdUid, 1);
  EXPECT_GE(freedUid, 1);
  const HAL_SimDeviceHandle late = HAL_CreateSimDevice("Gyro:Late");
  HAL_CreateSimDevice("Accel:Other");  // another prefix: not told
  HAL_FreeSimDevice(early);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("Gyro:Early"), 0);
  EXPECT_EQ(HAL_GetSimDeviceName(early), nullptr);
  const HAL_SimDeviceHandle again = HAL_CreateSimDevice("Gyro:Early");
  EXPECT_GT(again, 0);
  // Both callbacks are cancelled before the last create and free, so neither Gyro:Unseen nor the
  // freeing of Gyro:Late may show up in the lines below.
  HALSIM_CancelSimDeviceCreatedCallback(createdUid);
  HALSIM_CancelSimDeviceFreedCallback(freedUid);
  HAL_CreateSimDevice("Gyro:Unseen");
  HAL_FreeSimDevice(late);
  EXPECT_EQ(created.lines, (std::vector<std::string>{"Gyro:Early " + std::to_string(early),
                                                     "Gyro:Late " + std::to_string(late),
                                                     "Gyro:Early " + std::to_string(again)}));
  EXPECT_EQ(freed.lines, (std::vector<std::string>{"Gyro:Early " + std::to_string(early)}));
  EXPECT_EQ(HALSIM_RegisterSimDeviceCreatedCallback("", nullptr, nullptr, 0), -1);
}

// A freed slot is taken again only once four are free, so a stale handle of a
// device just freed does not reach its successor.
TEST_F(SimDeviceSim, FreedHandlesComeBackOnlyAfterFourFrees) {
  std::vector<HAL_SimDeviceHandle> handles;
  for (int i = 0; i < 6; ++i) {
    handles.push_back(HAL_CreateSimDevice(("D" + std::to_string(i)).c_str()));
  }
  // The six devices hold handles 1 to 6. Freeing 1, 2 and 3 leaves three free slots, one short of
  // four, so New0 gets the fresh handle 7. Freeing 4 makes four, so New1 takes handle 1; that
  // leaves three again, and New2 gets 8.
  for (int i = 0; i < 3; ++i) HAL_FreeSimDevice(handles[static_cast<std::size_t>(i)]);
  EXPECT_EQ(HAL_CreateSimDevice("New0"), 7);
  HAL_FreeSimDevice(handles[3]);
  EXPECT_EQ(HAL_CreateSimDevice("New1"), handles[0]);  // the oldest freed
  EXPECT_EQ(HAL_CreateSimDevice("New2"), 8);
}

TEST_F(SimDeviceSim, LongestPrefixDecidesWhatMayBeMade) {
  const HAL_SimDeviceHandle existing = HAL_CreateSimDevice("Vendor:Kept");
  HALSIM_SetSimDeviceEnabled("Vendor:", 0);
  // Vendor:Allowed[1] matches both prefixes and the longer one wins, so it may be made.
  // Vendor:Refused matches only the disabled "Vendor:", and Other matches neither, which leaves it
  // allowed.
  HALSIM_SetSimDeviceEnabled("Vendor:Allowed", 1);
  EXPECT_EQ(HAL_CreateSimDevice("Vendor:Refused"), 0);
  EXPECT_GT(HAL_CreateSimDevice("Vendor:Allowed[1]"), 0);
  EXPECT_GT(HAL_CreateSimDevice("Other"), 0);
  EXPECT_EQ(HALSIM_IsSimDeviceEnabled("Vendor:X"), 0);
  EXPECT_EQ(HALSIM_IsSimDeviceEnabled("Vendor:Allowed[2]"), 1);
  // Disabling a prefix only stops new devices; one made earlier stays and is still found by name.
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("Vendor:Kept"), existing);
  // Setting the same prefix again replaces its earlier rule, so the name refused above can now be
  // made.
  HALSIM_SetSimDeviceEnabled("Vendor:", 1);
  EXPECT_GT(HAL_CreateSimDevice("Vendor:Refused"), 0);
}

TEST_F(SimDeviceSim, ResetDropsEverythingUntold) {
  Told freed;
  HALSIM_RegisterSimDeviceFreedCallback("", &freed, Told::device, 0);
  HAL_CreateSimDevice("A");
  HALSIM_SetSimDeviceEnabled("B", 0);
  // The reset removes device A without reporting it as freed, and it drops the callback too:
  // freeing the new device 1 below also leaves freed.lines empty.
  HALSIM_ResetSimDeviceData();
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("A"), 0);
  EXPECT_EQ(HAL_CreateSimDevice("B"), 1);  // slots from the start, prefixes allowed
  HAL_FreeSimDevice(1);
  EXPECT_TRUE(freed.lines.empty());
}

// --- Values ------------------------------------------------------------------

TEST_F(SimDeviceSim, ValuesAreFoundByNameInTheOrderMade) {
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Dev");
  const HAL_Value speed = doubleValue(1.5);
  const HAL_Value count = intValue(7);
  const HAL_SimValueHandle speedHandle =
      HAL_CreateSimValue(device, "Speed", SimDeviceDirection::kOutput, &speed);
  const HAL_SimValueHandle countHandle =
      HAL_CreateSimValue(device, "Count", SimDeviceDirection::kInput, &count);
  // Names are unique within a device whatever the direction or type, so a second Speed is refused
  // even as an int input. The next line is refused because no device has that handle.
  EXPECT_EQ(HAL_CreateSimValue(device, "Speed", SimDeviceDirection::kInput, &count), 0);
  EXPECT_EQ(HAL_CreateSimValue(device + 1, "Speed", SimDeviceDirection::kInput, &count), 0);
  EXPECT_EQ(HALSIM_GetSimValueHandle(device, "Count"), countHandle);
  EXPECT_EQ(HALSIM_GetSimValueHandle(device, "Missing"), 0);
  EXPECT_EQ(HALSIM_GetSimValueDeviceHandle(countHandle), device);
  EXPECT_EQ(read(speedHandle).type, HAL_DOUBLE);
  EXPECT_EQ(read(speedHandle).data.v_double, 1.5);
  EXPECT_EQ(read(countHandle).data.v_int, 7);
  Told each;
  HALSIM_EnumerateSimValues(device, &each, Told::value);
  // The number after the name is the direction, 1 for an output and 0 for an input.
  EXPECT_EQ(each.lines, (std::vector<std::string>{"Speed 1 1.500000", "Count 0 7"}));
  const HAL_Value unknown = read(0x7FFF0001);
  EXPECT_EQ(unknown.type, HAL_UNASSIGNED);
  EXPECT_EQ(unknown.data.v_long, 0);
}

// Anyone may set any value: an Output as well as an Input, with another type.
TEST_F(SimDeviceSim, SetsAreNotCheckedAndTellEveryChange) {
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Dev");
  const HAL_Value start = doubleValue(0.0);
  const HAL_SimValueHandle output =
      HAL_CreateSimValue(device, "Out", SimDeviceDirection::kOutput, &start);
  Told changes;
  // The immediate call reports the starting 0.0, which is the first of the four lines expected.
  // The set made after the cancel adds none.
  const int32_t uid = HALSIM_RegisterSimValueChangedCallback(output, &changes, Told::value, 1);
  const HAL_Value half = doubleValue(0.5);
  HAL_SetSimValue(output, &half);
  HAL_SetSimValue(output, &half);  // unchanged: told again
  const HAL_Value asInt = intValue(3);
  HAL_SetSimValue(output, &asInt);
  EXPECT_EQ(read(output).type, HAL_INT);
  HALSIM_CancelSimValueChangedCallback(uid);
  HAL_SetSimValue(output, &half);
  EXPECT_EQ(changes.lines, (std::vector<std::string>{"Out 1 0.000000", "Out 1 0.500000",
                                                     "Out 1 0.500000", "Out 1 3"}));
  EXPECT_EQ(HALSIM_RegisterSimValueChangedCallback(0x7FFF0001, &changes, Told::value, 0), -1);
}

struct ResetCase {
  HAL_Value start;
  // Whether a reset clears this type, and so also whether the reset and change callbacks are
  // expected to run.
  bool zeroed;
};

class SimValueReset : public SimDeviceSim, public ::testing::WithParamInterface<ResetCase> {};

// Reset callbacks see the value before, change callbacks the zero after; only
// numbers are reset.
TEST_P(SimValueReset, ZeroesNumbersOnly) {
  const ResetCase& c = GetParam();
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Dev");
  const HAL_SimValueHandle value =
      HAL_CreateSimValue(device, "V", SimDeviceDirection::kBidir, &c.start);
  std::vector<HAL_Value> resets;
  std::vector<HAL_Value> changes;
  // The lambda captures nothing, so it converts to the plain function pointer the platform takes.
  // It copies the whole value, which keeps the data as it was at the moment of the call.
  const auto keep = [](const char*, void* param, HAL_SimValueHandle, int32_t, const HAL_Value* v) {
    static_cast<std::vector<HAL_Value>*>(param)->push_back(*v);
  };
  // Reset callbacks are not called on registration even when that is asked for: a number gives
  // exactly one entry and the boolean none.
  HALSIM_RegisterSimValueResetCallback(value, &resets, keep, 1);
  HALSIM_RegisterSimValueChangedCallback(value, &changes, keep, 0);
  HAL_ResetSimValue(value);
  ASSERT_EQ(resets.size(), c.zeroed ? 1U : 0U);
  ASSERT_EQ(changes.size(), c.zeroed ? 1U : 0U);
  const HAL_Value after = read(value);
  EXPECT_EQ(after.type, c.start.type);
  // Comparing the whole union instead of one member lets a single check serve every type, and it
  // also notices bytes left over beyond a smaller member.
  const auto sameData = [](const HAL_Value& a, const HAL_Value& b) {
    return std::memcmp(&a.data, &b.data, sizeof a.data) == 0;
  };
  const HAL_Value zero = longValue(0);  // every byte of the data
  EXPECT_TRUE(sameData(after, c.zeroed ? zero : c.start));
  // For the boolean both vectors are empty, so the indexing below must not be reached.
  if (!c.zeroed) return;
  EXPECT_TRUE(sameData(resets[0], c.start));
  EXPECT_TRUE(sameData(changes[0], zero));
}

INSTANTIATE_TEST_SUITE_P(Types, SimValueReset,
                         ::testing::Values(ResetCase{doubleValue(2.5), true},
                                           ResetCase{intValue(-4), true},
                                           ResetCase{longValue(-9), true},
                                           ResetCase{booleanValue(true), false}));

TEST_F(SimDeviceSim, EnumOptionsAreCopied) {
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Accel:Sensor[1,29]");
  std::string two = "2G";
  std::string four = "4G";
  const char* names[] = {two.c_str(), four.c_str()};
  const double values[] = {2.0, 4.0};
  const HAL_SimValueHandle range = HAL_CreateSimValueEnumDouble(
      device, "range", SimDeviceDirection::kOutput, 2, names, values, 1);
  const HAL_SimValueHandle plain =
      HAL_CreateSimValueEnum(device, "mode", SimDeviceDirection::kInput, 2, names, 0);
  // Changing the source text after both values exist shows whether the platform kept its own copy:
  // the first option must still read "2G".
  two = "changed";
  // Starting from -1 shows that the call itself wrote the count. The ASSERT on it also stops the
  // test before the options are indexed.
  int32_t count = -1;
  const char** options = HALSIM_GetSimValueEnumOptions(range, &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(options[0], "2G");
  EXPECT_STREQ(options[1], "4G");
  const double* doubles = HALSIM_GetSimValueEnumDoubleValues(range, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(doubles[1], 4.0);
  EXPECT_EQ(read(range).type, HAL_ENUM);
  // An enum's value is the index of its option, so the initial 1 stands for "4G" and 4.0.
  EXPECT_EQ(read(range).data.v_enum, 1);
  EXPECT_EQ(HALSIM_GetSimValueEnumDoubleValues(plain, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(SimDeviceSim, FreeingADeviceEndsItsValues) {
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Dev");
  const HAL_Value start = doubleValue(1.0);
  const HAL_SimValueHandle value =
      HAL_CreateSimValue(device, "V", SimDeviceDirection::kInput, &start);
  Told changes;
  HALSIM_RegisterSimValueChangedCallback(value, &changes, Told::value, 0);
  HAL_FreeSimDevice(device);
  const HAL_Value later = doubleValue(2.0);
  // The old handle no longer reaches anything: the set is ignored, its callback stays silent and a
  // read gives an unassigned value.
  HAL_SetSimValue(value, &later);
  EXPECT_EQ(read(value).type, HAL_UNASSIGNED);
  EXPECT_TRUE(changes.lines.empty());
  EXPECT_EQ(HALSIM_GetSimValueHandle(device, "V"), 0);
}

// A bridge such as WPILib's WebSocket one makes calls from inside callbacks:
// on a new device it asks for its values, and a change may set another value.
TEST_F(SimDeviceSim, CallbacksMayCallThePlatform) {
  Told values;
  const auto onCreated = [](const char*, void* param, HAL_SimDeviceHandle handle) {
    // Passes its own param on, so values created later on the new device are written to the same
    // Told. The device has no values yet at this point, so In and Out are each told once, when
    // they are made.
    HALSIM_RegisterSimValueCreatedCallback(handle, param, Told::value, 1);
  };
  HALSIM_RegisterSimDeviceCreatedCallback("", &values, onCreated, 0);
  const HAL_SimDeviceHandle device = HAL_CreateSimDevice("Dev");
  const HAL_Value zero = doubleValue(0.0);
  const HAL_SimValueHandle in = HAL_CreateSimValue(device, "In", SimDeviceDirection::kInput, &zero);
  const HAL_SimValueHandle out =
      HAL_CreateSimValue(device, "Out", SimDeviceDirection::kOutput, &zero);
  const auto follow = [](const char*, void* param, HAL_SimValueHandle, int32_t,
                         const HAL_Value* v) {
    const HAL_Value twice = doubleValue(2 * v->data.v_double);
    // Sets the other value while the platform is still inside the set of In, which would hang if
    // it held a non-recursive lock during callbacks. Only In has this callback, so setting Out
    // does not come back here.
    HAL_SetSimValue(*static_cast<HAL_SimValueHandle*>(param), &twice);
  };
  HAL_SimValueHandle target = out;
  HALSIM_RegisterSimValueChangedCallback(in, &target, follow, 0);
  // Set from another thread, as the GUI does.
  std::thread([&] {
    const HAL_Value three = doubleValue(3.0);
    // In becomes 3.0 and the callback sets Out to 6.0 on this thread. The join makes sure that is
    // finished before Out is read, and keeps the captured locals alive meanwhile.
    HAL_SetSimValue(in, &three);
  }).join();
  EXPECT_EQ(read(out).data.v_double, 6.0);
  EXPECT_EQ(values.lines, (std::vector<std::string>{"In 0 0.000000", "Out 1 0.000000"}));
}

// --- The robot controller's stubs ----------------------------------------------

TEST_F(SimDeviceSim, RobotStubsMakeNothingAndFindNothing) {
  const HAL_SimDeviceHandle before = HAL_CreateSimDevice("Before");
  const HAL_Value start = doubleValue(1.0);
  const HAL_SimValueHandle value =
      HAL_CreateSimValue(before, "V", SimDeviceDirection::kInput, &start);
  // Switched only after a real device and value exist, so the checks below show that the stubs
  // hide them without removing them.
  HalSim::SimDevice::actAsRobot(true);
  EXPECT_EQ(HAL_CreateSimDevice("Robot"), 0);
  EXPECT_EQ(HAL_CreateSimValue(before, "W", SimDeviceDirection::kInput, &start), 0);
  EXPECT_STREQ(HAL_GetSimDeviceName(before), "");
  // The 42.0 is a marker: the stub changes the type to unassigned but does not write the data.
  HAL_Value got = doubleValue(42.0);
  HAL_GetSimValue(value, &got);
  EXPECT_EQ(got.type, HAL_UNASSIGNED);
  EXPECT_EQ(got.data.v_double, 42.0);  // data left alone
  const HAL_Value later = doubleValue(2.0);
  HAL_SetSimValue(value, &later);
  Told told;
  // The stubs return 0 for a registration, unlike the -1 of a refused one, and do not make the
  // immediate call that was asked for.
  EXPECT_EQ(HALSIM_RegisterSimDeviceCreatedCallback("", &told, Told::device, 1), 0);
  EXPECT_EQ(HALSIM_RegisterSimValueChangedCallback(value, &told, Told::value, 1), 0);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("Before"), 0);
  EXPECT_EQ(HALSIM_IsSimDeviceEnabled("Before"), 0);
  HalSim::SimDevice::actAsRobot(false);
  // The value is still 1.0, so the set of 2.0 in robot mode was dropped and not kept for later.
  EXPECT_EQ(read(value).data.v_double, 1.0);
  EXPECT_TRUE(told.lines.empty());
}

}  // namespace
