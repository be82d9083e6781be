// The range checks of a create, the same for both controller models: a device
// number outside 1-63 or a frequency outside 0-20000 writes the first failed
// check's line, returns 0 and changes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <tuple>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/support/Frames.h"
#include "tests/support/Stdout.h"
#include "tests/support/Threads.h"

namespace {

// Runs one test body for each pairing of a controller model with a bad argument row, 2 x 11 = 22
// tests. The body plants a device number, a thread pointer and a set stop flag, calls the model's
// create, then checks that the planted values, the platform's records and the thread count have
// not moved. The planted values live in the driver's own static variables, so they outlast a test
// and TearDown has to clear them.
struct ModelRow {
  const char* name;
  std::atomic<std::int32_t>& deviceID;
  std::atomic<Orvex::HeartbeatThread*>& task;
  std::int32_t (*create)(std::int16_t deviceNumber, std::int16_t frequency, bool& stop);
};

const ModelRow kModels[] = {
    {"Quad", OrvexQuadJNI::deviceID, OrvexQuadJNI::task,
     [](std::int16_t device, std::int16_t frequency, bool& stop) {
       // The quad's create takes a fourth argument; the lambda fixes it at 1 so that both models
       // fit one function pointer type.
       return OrvexQuadJNI::c_OrvexQuad_create(device, frequency, stop, 1);
     }},
    {"Small", OrvexSmallJNI::deviceID, OrvexSmallJNI::task, OrvexSmallJNI::c_OrvexSmall_create},
};

struct RangeRow {
  const char* name;
  std::int16_t deviceNumber;
  std::int16_t frequency;
  const char* line;
};

constexpr const char* kBadDevice = "Device ID out of range [1;63]";
constexpr const char* kBadFrequency = "Motor frequency out of range [0;20000]";

// Each limit is missed by one (0 and 64, -1 and 20001) and by the 16-bit extremes. The frequency
// rows use valid device numbers, so only the frequency check can fail there.
const RangeRow kRows[] = {
    {"Device0", 0, 1000, kBadDevice},
    {"Device64", 64, 1000, kBadDevice},
    {"DeviceMinus1", -1, 1000, kBadDevice},
    {"DeviceLowest", -32768, 1000, kBadDevice},
    {"DeviceHighest", 32767, 1000, kBadDevice},
    {"FrequencyMinus1", 5, -1, kBadFrequency},
    {"Frequency20001", 5, 20001, kBadFrequency},
    {"FrequencyLowest", 1, -32768, kBadFrequency},
    {"FrequencyHighest", 63, 32767, kBadFrequency},
    // The device number is checked first, and only its line is written.
    {"Device0Frequency30000", 0, 30000, kBadDevice},
    {"Device0FrequencyMinus1", 0, -1, kBadDevice},
};

class CreateRange : public TestFrames::SimTest,
                    public ::testing::WithParamInterface<std::tuple<ModelRow, RangeRow>> {
 protected:
  // The task pointer would otherwise keep the address of the test body's local thread object,
  // which is gone by now.
  void TearDown() override {
    for (const ModelRow& model : kModels) {
      model.deviceID.store(0);
      model.task.store(nullptr);
    }
  }
};

TEST_P(CreateRange, PrintsTheFirstFailedCheckAndChangesNothing) {
  const auto& [model, row] = GetParam();
  Orvex::HeartbeatThread previous{};  // stands for the thread object of an earlier create
  // No row passes 7, so a create that stored its argument would show.
  model.deviceID.store(7);
  model.task.store(&previous);
  bool stop = true;
  const std::size_t threads = TestThreads::count();
  CapturedStdout out;

  EXPECT_EQ(model.create(row.deviceNumber, row.frequency, stop), 0);

  EXPECT_EQ(out.text(), std::string(row.line) + "\n");
  EXPECT_EQ(model.deviceID.load(), 7);
  EXPECT_EQ(model.task.load(), &previous);
  EXPECT_TRUE(stop);
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_EQ(TestThreads::count(), threads);
}

INSTANTIATE_TEST_SUITE_P(Rows, CreateRange,
                         ::testing::Combine(::testing::ValuesIn(kModels), ::testing::ValuesIn(kRows)),
                         [](const auto& row) {
                           // Gives names such as QuadDevice0; GoogleTest needs them unique within
                           // the suite.
                           return std::string(std::get<0>(row.param).name) +
                                  std::get<1>(row.param).name;
                         });

}  // namespace
