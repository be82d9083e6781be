// The simulated devices as SimDevices, found and read by name the way WPILib's
// simulation GUI and a team's test (SimDeviceSim) do: each placed device
// appears with its values, a command changes its output values, an edited
// input changes what the driver reads, a removed device is freed, and where
// the platform's SimDevice calls are the robot's stubs the devices still work.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/sensor/VenliDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "platform/HalSimCallbacks.h"
#include "protocol/Catalogue.h"
#include "standin/control/HalSimSimDevice.h"
#include "tests/support/devices/Devices.h"
#include "tests/support/platform/SimValues.h"

namespace Devices = OrvexSim;
using namespace TestDevices;
using TestSimValues::doubleValue;
using TestSimValues::edit;
using TestSimValues::find;
using TestSimValues::intValue;

namespace {

const std::string kQuad = "CANMotor:OrvexQuad[1]";
const std::string kSmall = "CANMotor:OrvexSmall[2]";
const std::string kBoard = "AnalogBoard:Venli[1]";

// name, direction, type, value: one line per value, in the order shown.
using Shown = std::vector<std::tuple<std::string, int, int, double>>;

Shown shownValues(const std::string& device) {
  Shown shown;
  const auto each = [](const char* name, void* param, HAL_SimValueHandle, int32_t direction,
                       const HAL_Value* value) {
    const double number = value->type == HAL_DOUBLE  ? value->data.v_double
                          : value->type == HAL_INT   ? value->data.v_int
                                                     : value->data.v_boolean;
    static_cast<Shown*>(param)->emplace_back(name, direction, value->type, number);
  };
  HALSIM_EnumerateSimValues(HALSIM_GetSimDeviceHandle(device.c_str()), &shown, each);
  return shown;
}

// The value as a number, not-a-number where there is none.
double at(const std::string& device, const std::string& value) {
  return TestSimValues::number(device, value).value_or(std::nan(""));
}

constexpr int kIn = SimDeviceDirection::kInput;
constexpr int kOut = SimDeviceDirection::kOutput;

// From another thread, as the simulation GUI edits.
void editFromGui(const std::string& device, const std::string& value, const HAL_Value& now) {
  std::thread([&] { edit(device, value, now); }).join();
}

class SimValues : public Enabled {
 protected:
  void SetUp() override {
    HalSim::SimDevice::actAsRobot(false);
    Enabled::SetUp();
  }
};

}  // namespace

TEST_F(SimValues, PlacedDevicesAppearWithTheirValues) {
  ASSERT_TRUE(Devices::addQuad(1));
  ASSERT_TRUE(Devices::addSmall(2));
  Devices::setBoardVoltage(2, 1.5);
  Devices::setBoardConnected(true);
  Shown quad = shownValues(kQuad);
  ASSERT_EQ(quad.size(), 4U * 6 + 4);
  EXPECT_EQ(Shown(quad.begin() + 6, quad.begin() + 12),
            (Shown{{"Output[1]", kOut, HAL_DOUBLE, 0}, {"RPM[1]", kOut, HAL_DOUBLE, 0},
                   {"Current[1]", kOut, HAL_DOUBLE, 0}, {"Encoder Count[1]", kIn, HAL_INT, 0},
                   {"Current Override[1]", kIn, HAL_DOUBLE, -1},
                   {"RPM Override[1]", kIn, HAL_DOUBLE, -1}}));
  EXPECT_EQ(Shown(quad.end() - 4, quad.end()),
            (Shown{{"Temperature", kIn, HAL_DOUBLE, 25}, {"Frequency", kOut, HAL_INT, 0},
                   {"Heartbeat Active", kOut, HAL_BOOLEAN, 0},
                   {"Watchdog Stopped", kOut, HAL_BOOLEAN, 0}}));
  // The single-channel model reports neither temperature nor speed.
  EXPECT_EQ(shownValues(kSmall),
            (Shown{{"Output", kOut, HAL_DOUBLE, 0}, {"RPM", kOut, HAL_DOUBLE, 0},
                   {"Current", kOut, HAL_DOUBLE, 0}, {"Encoder Count", kIn, HAL_INT, 0},
                   {"Current Override", kIn, HAL_DOUBLE, -1}, {"Frequency", kOut, HAL_INT, 0},
                   {"Heartbeat Active", kOut, HAL_BOOLEAN, 0},
                   {"Watchdog Stopped", kOut, HAL_BOOLEAN, 0}}));
  EXPECT_EQ(shownValues(kBoard),
            (Shown{{"Connected", kIn, HAL_BOOLEAN, 1}, {"Voltage[0]", kIn, HAL_DOUBLE, 0},
                   {"Voltage[1]", kIn, HAL_DOUBLE, 0}, {"Voltage[2]", kIn, HAL_DOUBLE, 1.5},
                   {"Voltage[3]", kIn, HAL_DOUBLE, 0}}));
}

// Commands reach the values once their frames have crossed the wire; the
// motor model's values follow.
TEST_F(SimValues, CommandsChangeTheOutputValues) {
  ASSERT_TRUE(Devices::addQuad(1));
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(1, 1000, stop, 0);
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Frequency") == 1000; }));
  awaitHeartbeat(1);
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Heartbeat Active") == 1; }));
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 2, -0.5);
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Output[2]") == -0.5; }));
  EXPECT_TRUE(waitFor([] { return at(kQuad, "RPM[2]") < -2000; }));
  EXPECT_GT(at(kQuad, "Current[2]"), 0.0);
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Encoder Count[2]") < -1000; }));
  EXPECT_EQ(at(kQuad, "Output[0]"), 0.0);
  HalSim::setSystemActive(HalSim::SystemActive::Inactive);
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Watchdog Stopped") == 1.0; }));
  EXPECT_EQ(at(kQuad, "Output[2]"), 0.0);
  EXPECT_EQ(at(kQuad, "Heartbeat Active"), 0.0);
}

// A value set through the control interface shows at once, as an edit does
// in the control interface.
TEST_F(SimValues, ControlCallsAndEditsAgree) {
  ASSERT_TRUE(Devices::addQuad(1));
  Devices::setTemperature(1, 40.5);
  EXPECT_EQ(at(kQuad, "Temperature"), 40.5);
  Devices::setCurrentOverride(1, 3, 12.0);
  EXPECT_EQ(at(kQuad, "Current Override[3]"), 12.0);
  EXPECT_EQ(at(kQuad, "Current[3]"), 12.0);
  editFromGui(kQuad, "Encoder Count[0]", intValue(-4096));
  EXPECT_EQ(Devices::encoderCount(1, 0), -4096);
  EXPECT_EQ(at(kQuad, "Encoder Count[0]"), -4096);
  editFromGui(kQuad, "Current Override[3]", doubleValue(-1.0));
  EXPECT_EQ(at(kQuad, "Current Override[3]"), -1.0);
  EXPECT_EQ(at(kQuad, "Current[3]"), 0.0);  // the model's, at rest
  // An output value is the device's: an edit of it stays until the device changes it.
  editFromGui(kQuad, "Output[0]", doubleValue(0.75));
  EXPECT_EQ(Devices::command(1, 0), 0.0);
}

struct Edit {
  std::string device;
  std::string value;
  HAL_Value to;
  double driverReads;
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.device << " " << e.value; }

class EditedInput : public SimValues, public ::testing::WithParamInterface<Edit> {
 protected:
  // What the driver reads of the edited value.
  static double driverReading(const Edit& e) {
    bool stop = true;
    if (e.device == kSmall) {
      const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(2, 0, stop);
      return OrvexSmallJNI::c_OrvexSmall_getCurrent(small);
    }
    if (e.device == kBoard) {
      VenliJNI::c_initializeI2C(2.048F);
      return VenliJNI::c_getVoltage(1);
    }
    const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(1, 0, stop, 0);
    if (e.value == "Temperature") return OrvexQuadJNI::c_OrvexQuad_getControllerTemp(quad);
    if (e.value == "RPM Override[2]") return OrvexQuadJNI::c_OrvexQuad_getRPM(quad, 2);
    return OrvexQuadJNI::c_OrvexQuad_getCurrent(quad, 2);
  }
};

TEST_P(EditedInput, IsWhatTheDriverReads) {
  const Edit& e = GetParam();
  ASSERT_TRUE(Devices::addQuad(1));
  ASSERT_TRUE(Devices::addSmall(2));
  Devices::setBoardConnected(true);
  Devices::setBoardVoltage(1, 1.0);
  editFromGui(e.device, e.value, e.to);
  EXPECT_NEAR(driverReading(e), e.driverReads, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EditedInput,
    ::testing::Values(Edit{kQuad, "Temperature", doubleValue(61.25), 61.25},
                      Edit{kQuad, "Current Override[2]", doubleValue(33.5), 33.5},
                      Edit{kQuad, "RPM Override[2]", doubleValue(4321), 4321},
                      Edit{kQuad, "RPM Override[2]", intValue(99), 99},  // another type
                      Edit{kSmall, "Current Override", doubleValue(42), 42},
                      Edit{kBoard, "Voltage[1]", doubleValue(1.234), 1.234},
                      // Off the bus the board answers nothing: the driver reads 0.
                      Edit{kBoard, "Connected", TestSimValues::booleanValue(false), 0}));

TEST_F(SimValues, RemovedDevicesAreFreed) {
  std::vector<std::string> freed;
  const auto told = [](const char* name, void* param, HAL_SimDeviceHandle) {
    static_cast<std::vector<std::string>*>(param)->push_back(name);
  };
  const int32_t uid = HALSIM_RegisterSimDeviceFreedCallback("", &freed, told, 0);
  ASSERT_TRUE(Devices::addQuad(1));
  ASSERT_TRUE(Devices::addQuad(5));
  Devices::setBoardConnected(true);
  Devices::setBoardConnected(false);  // off the bus, still placed
  EXPECT_EQ(at(kBoard, "Connected"), 0.0);
  Devices::remove(1);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle(kQuad.c_str()), 0);
  // Another model at the same number is another device.
  ASSERT_TRUE(Devices::addSmall(5));
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("CANMotor:OrvexQuad[5]"), 0);
  EXPECT_NE(find("CANMotor:OrvexSmall[5]", "Output"), 0);
  Devices::removeAll();
  EXPECT_EQ(freed, (std::vector<std::string>{kQuad, "CANMotor:OrvexQuad[5]",
                                             "CANMotor:OrvexSmall[5]", kBoard}));
  HALSIM_CancelSimDeviceFreedCallback(uid);
  HALSIM_EnumerateSimDevices("", &freed, told);
  EXPECT_EQ(freed.size(), 4U);  // none left
}

// A team's callback on a value may call the device library: no lock of the
// library is held while the platform runs it.
TEST_F(SimValues, ValueCallbacksMayCallTheDevices) {
  ASSERT_TRUE(Devices::addQuad(1));
  std::vector<double> seen;
  const auto onChange = [](const char*, void* param, HAL_SimValueHandle, int32_t,
                           const HAL_Value*) {
    static_cast<std::vector<double>*>(param)->push_back(Devices::temperature(1));
    Devices::setCurrentOverride(1, 0, 5.0);
  };
  const HAL_SimValueHandle temperature = find(kQuad, "Temperature");
  const int32_t uid = HALSIM_RegisterSimValueChangedCallback(temperature, &seen, onChange, 0);
  Devices::setTemperature(1, 30.0);
  HALSIM_CancelSimValueChangedCallback(uid);
  EXPECT_EQ(seen, (std::vector<double>{30.0}));
  EXPECT_EQ(at(kQuad, "Current Override[0]"), 5.0);
}

// The deadlock a frame's delivery must not take part in. Thread B holds the
// platform's turn, setting Temperature, whose callback sends a frame: that
// waits for the platform's CAN callbacks, which thread A is inside, delivering
// a speed command whose Output values then need setting. A must leave them to
// B rather than wait for the turn.
namespace Deadlock {

std::mutex mutex;
std::condition_variable changed;
bool aInside = false;  // A is inside the CAN callbacks, holding them
bool bInside = false;  // B is inside Temperature's callback, holding the turn
std::int32_t handle = 0;
constexpr signed char kMarkedChannel = 3;

void await(const bool& flag) {
  std::unique_lock lock(mutex);
  changed.wait_for(lock, 2s, [&] { return flag; });
}

void raise(bool& flag) {
  std::lock_guard lock(mutex);
  flag = true;
  changed.notify_all();
}

// Registered before the device library's: holds A's marked command until B is
// inside its callback.
void hold(std::uint32_t identifier, const std::uint8_t* data) {
  if (identifier != TestFrames::id(Orvex::Api::setMotorSpeed, 1) || data[0] != kMarkedChannel) {
    return;
  }
  raise(aInside);
  await(bInside);
}

#if ORVEX_PLATFORM == 2026
void onSend(const char*, void*, uint32_t identifier, const uint8_t* data, uint8_t, int32_t,
            int32_t*) {
  if (data != nullptr) hold(identifier, data);
}
#else
void onSend(const char*, void*, int32_t, uint32_t identifier, const HAL_CANMessage* message,
            int32_t, int32_t*) {
  hold(identifier, message->data);
}
#endif

void onTemperature(const char*, void*, HAL_SimValueHandle, int32_t, const HAL_Value*) {
  raise(bInside);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);  // waits for A to leave
}

}  // namespace Deadlock

TEST_F(SimValues, AFrameNeverWaitsForTheSettingOfValues) {
  const int32_t sendUid = HALSIM_RegisterCanSendMessageCallback(Deadlock::onSend, nullptr);
  ASSERT_TRUE(Devices::addQuad(1));
  bool stop = true;
  Deadlock::handle = OrvexQuadJNI::c_OrvexQuad_create(1, 0, stop, 0);
  awaitHeartbeat(1);
  const int32_t valueUid = HALSIM_RegisterSimValueChangedCallback(
      find(kQuad, "Temperature"), nullptr, Deadlock::onTemperature, 0);
  std::atomic<int> done{0};
  std::thread([&] {
    OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(Deadlock::handle, Deadlock::kMarkedChannel, 0.25);
    ++done;
  }).detach();
  std::thread([&] {
    Deadlock::await(Deadlock::aInside);
    Devices::setTemperature(1, 50.0);
    ++done;
  }).detach();
  // Left hanging on a deadlock: the process ends with them.
  ASSERT_TRUE(waitFor([&] { return done.load() == 2; }, 3000ms));
  EXPECT_TRUE(waitFor([] { return at(kQuad, "Output[3]") == 0.25; }));
  EXPECT_EQ(Devices::command(1, 0), 0.5);
  HALSIM_CancelSimValueChangedCallback(valueUid);
  HALSIM_CancelCanSendMessageCallback(sendUid);
}

// Edits from the GUI's thread, control calls and placements at once: nothing
// locks up, and once they stop the values show the devices.
TEST_F(SimValues, ConcurrentEditsCallsAndPlacementsAreSafe) {
  constexpr int kRounds = 200;
  ASSERT_TRUE(Devices::addQuad(1));
  Devices::setBoardConnected(true);
  std::vector<std::thread> threads;
  threads.emplace_back([] {
    for (int i = 0; i < kRounds; ++i) {
      edit(kQuad, "Temperature", doubleValue(i));
      edit(kBoard, "Voltage[0]", doubleValue(0.01 * i));
    }
  });
  threads.emplace_back([] {
    for (int i = 0; i < kRounds; ++i) {
      Devices::setTemperature(1, -i);
      Devices::motorRpm(1, 0);
      Devices::setBoardVoltage(0, -0.01 * i);
    }
  });
  threads.emplace_back([] {
    for (int i = 0; i < kRounds / 4; ++i) {
      if (i % 2 == 0) {
        Devices::addSmall(1);
      } else {
        Devices::addQuad(1);
      }
      Devices::setBoardConnected(i % 3 != 0);
    }
  });
  for (std::thread& thread : threads) thread.join();
  Devices::setTemperature(1, 33.0);
  Devices::setBoardVoltage(0, 1.25);
  EXPECT_EQ(at(kQuad, "Temperature"), 33.0);
  EXPECT_EQ(at(kBoard, "Voltage[0]"), 1.25);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle("CANMotor:OrvexSmall[1]"), 0);
}

// Where the SimDevice calls are the robot controller's stubs, nothing shows
// and the devices work as ever.
TEST_F(SimValues, DevicesWorkWithTheRobotsStubs) {
  HalSim::SimDevice::actAsRobot(true);
  ASSERT_TRUE(Devices::addQuad(1));
  Devices::setBoardVoltage(0, 0.5);
  Devices::setBoardConnected(true);
  Devices::setTemperature(1, 30.0);
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(1, 0, stop, 0);
  awaitHeartbeat(1);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);
  EXPECT_EQ(Devices::command(1, 0), 0.5);
  EXPECT_NEAR(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(handle), 30.0, 1e-9);
  VenliJNI::c_initializeI2C(2.048F);
  EXPECT_NEAR(VenliJNI::c_getVoltage(0), 0.5, 1e-3);
  Devices::remove(1);
  Devices::removeAll();
  HalSim::SimDevice::actAsRobot(false);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle(kQuad.c_str()), 0);
  EXPECT_EQ(HALSIM_GetSimDeviceHandle(kBoard.c_str()), 0);
}
