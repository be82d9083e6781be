// A create as both controller models make it (OrvexModel::create), through a
// model of the tests' own: the range checks, and the platform failing while
// the controller is opened. What a model adds (its success line, its
// heartbeat) is tested in the model's folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "driver/controller/OrvexModel.h"
#include "tests/driver/controller/Model.h"
#include "tests/support/Rows.h"
#include "tests/support/Stdout.h"
#include "tests/support/Threads.h"
#include "tests/support/platform/Frames.h"

namespace {

using Limits16 = std::numeric_limits<std::int16_t>;
constexpr auto kQuadText = Orvex::Model::Quad;

struct RangeRow : TestRows::NamedRow {
  std::int16_t deviceNumber;
  std::int16_t frequency;
  const char* line;
};

constexpr const char* kBadDevice = "Device ID out of range [1;63]";
constexpr const char* kBadFrequency = "Motor frequency out of range [0;20000]";

class CreateRange : public TestFrames::SimTest, public ::testing::WithParamInterface<RangeRow> {};

// A device number outside 1-63 or a frequency outside 0-20000 writes the
// first failed check's line, returns 0 and changes nothing.
TEST_P(CreateRange, PrintsTheFirstFailedCheckAndChangesNothing) {
  const RangeRow& row = GetParam();
  TestModel::Owned owned(7, 0.01, kQuadText);
  Orvex::HeartbeatThread previous{};  // stands for the thread object of an earlier create
  owned.task.store(&previous);
  bool stop = true;
  const std::size_t threads = TestThreads::count();
  CapturedStdout out;

  EXPECT_EQ(OrvexModel::create(owned.model, row.deviceNumber, row.frequency, stop, 1), 0);

  EXPECT_EQ(out.text(), std::string(row.line) + "\n");
  EXPECT_EQ(owned.device.load(), 7);
  EXPECT_EQ(owned.task.load(), &previous);
  EXPECT_TRUE(stop);
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_EQ(TestThreads::count(), threads);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CreateRange,
    ::testing::Values(RangeRow{"Device0", 0, 1000, kBadDevice},
                      RangeRow{"Device64", 64, 1000, kBadDevice},
                      RangeRow{"DeviceMinus1", -1, 1000, kBadDevice},
                      RangeRow{"DeviceLowest", Limits16::min(), 1000, kBadDevice},
                      RangeRow{"DeviceHighest", Limits16::max(), 1000, kBadDevice},
                      RangeRow{"FrequencyMinus1", 5, -1, kBadFrequency},
                      RangeRow{"Frequency20001", 5, 20001, kBadFrequency},
                      RangeRow{"FrequencyLowest", 1, Limits16::min(), kBadFrequency},
                      RangeRow{"FrequencyHighest", 63, Limits16::max(), kBadFrequency},
                      // The device number is checked first, and only its line is written.
                      RangeRow{"Device0Frequency30000", 0, 30000, kBadDevice},
                      RangeRow{"Device0FrequencyMinus1", 0, -1, kBadDevice},
                      RangeRow{"DeviceHighestFrequencyLowest", Limits16::max(), Limits16::min(),
                               kBadDevice}),
    TestRows::RowName());

struct FaultRow : TestRows::NamedRow {
  HalSim::Call call;
  std::size_t opens;  // handles the platform opened, the earlier create's included
};

class CreateFails : public TestFrames::SimTest, public ::testing::WithParamInterface<FaultRow> {};

// The platform throwing while the controller is opened: the failure line and
// 0. The device number is stored already, the earlier heartbeat stays the
// model's, no thread starts, and a handle the platform opened stays open.
TEST_P(CreateFails, PrintsInitFailureAndKeepsTheDeviceNumber) {
  // An earlier controller whose heartbeat sends nothing (the second look of
  // each cycle disagrees), so that every frame seen is the create's.
  HalSim::setSystemActive(HalSim::SystemActive::ActiveThenInactive);
  TestModel::Owned owned(0, 0.01, kQuadText);
  bool stop = false;
  ASSERT_NE(OrvexModel::create(owned.model, 3, 1000, stop, 0), 0);
  Orvex::HeartbeatThread* const earlier = owned.task.load();
  const std::size_t threads = TestThreads::count();
  HalSim::clearSentFrames();

  HalSim::throwOnNextCallOnThisThread(GetParam().call);
  CapturedStdout out;
  EXPECT_EQ(OrvexModel::create(owned.model, 8, 1000, stop, 1), 0);
  EXPECT_EQ(out.text(), "Orvex could not be initialized\n");
  EXPECT_EQ(owned.device.load(), 8);
  EXPECT_EQ(owned.task.load(), earlier);
  EXPECT_EQ(TestThreads::count(), threads);
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_EQ(HalSim::opens().size(), GetParam().opens);
  EXPECT_TRUE(HalSim::releases().empty());
  // The next operation goes to the new device number.
  OrvexModel::configure(owned.model, 500, 0);
  TestFrames::expectSentOnThisThread({TestFrames::id(Orvex::Api::configureFrequency, 8)},
                                     {{0, 0xF4, 0x01}});
}

INSTANTIATE_TEST_SUITE_P(Calls, CreateFails,
                         ::testing::Values(FaultRow{"InitializeCAN", HalSim::Call::InitializeCAN, 1},
                                           FaultRow{"ConfigureSend", HalSim::Call::SendMessage, 2}),
                         TestRows::RowName());

}  // namespace
