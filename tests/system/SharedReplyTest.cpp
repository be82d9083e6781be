// Queries of one controller from several threads at once, as Java robot code
// makes them. The replies of one kind share one identifier whatever channel
// the request named, so each caller must get the reply to its own request (or
// its error line), never another caller's value as a success; and the error
// lines of concurrent queries must come out whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "driver/quad/OrvexQuadDriver.h"
#include "simulation/devices/OrvexSim.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "tests/support/devices/Devices.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/RedirectedStdout.h"

namespace {

constexpr int kDevice = 5;
constexpr int kRounds = 20;  // per thread; each query pauses 10 ms

class SharedReplyTest : public TestDevices::DeviceTest {
 protected:
  void TearDown() override {
    OrvexQuadJNI::deviceID.store(0);
    OrvexSmallJNI::deviceID.store(0);
  }
};

// Four threads, one per channel of a four-channel controller, each asking for
// its channel's current, which differs from every other channel's.
TEST_F(SharedReplyTest, EachChannelsCurrentReachesTheThreadThatAskedForIt) {
  ASSERT_TRUE(OrvexSim::addQuad(kDevice));
  const std::array<double, 4> amps{3.25, 7.5, 12.75, 40.0};
  for (int channel = 0; channel < 4; ++channel) {
    OrvexSim::setCurrentOverride(kDevice, channel, amps[static_cast<std::size_t>(channel)]);
  }
  OrvexQuadJNI::deviceID.store(kDevice);
  std::array<std::vector<double>, 4> answers;
  StdoutToFile out;
  std::vector<std::thread> threads;
  for (signed char channel = 0; channel < 4; ++channel) {
    threads.emplace_back([&answers, channel] {
      for (int round = 0; round < kRounds; ++round) {
        answers[static_cast<std::size_t>(channel)].push_back(
            OrvexQuadJNI::c_OrvexQuad_getCurrent(kDevice, channel));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> lines = out.lines();
  for (std::size_t channel = 0; channel < 4; ++channel) {
    SCOPED_TRACE(::testing::Message() << "channel " << channel);
    // A reply too late for the pause (a loaded machine) gives 0 and the
    // channel's error line; anything else must be the channel's own current.
    int missing = 0;
    for (const double answer : answers[channel]) {
      if (answer == 0.0) {
        ++missing;
      } else {
        EXPECT_DOUBLE_EQ(answer, amps[channel]);
      }
    }
    const std::string line =
        "Motor current could not be obtained for motor: " + std::to_string(channel);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), missing);
    EXPECT_LT(missing, kRounds / 2) << "the simulated controller hardly answered";
  }
}

// Different kinds of query do not share replies: they run side by side, and
// their error lines, written at once from several threads, each come out whole.
TEST_F(SharedReplyTest, ErrorLinesOfConcurrentQueriesComeOutWhole) {
  OrvexQuadJNI::deviceID.store(kDevice);  // no controller there: nothing answers
  OrvexSmallJNI::deviceID.store(kDevice + 1);
  const std::vector<std::pair<std::string, void (*)()>> queries{
      {"Motor current could not be obtained for motor: 2",
       [] { OrvexQuadJNI::c_OrvexQuad_getCurrent(1, 2); }},
      {"Controller temp could not be obtained",
       [] { OrvexQuadJNI::c_OrvexQuad_getControllerTemp(1); }},
      {"RPM could not be obtained", [] { OrvexQuadJNI::c_OrvexQuad_getRPM(1, 3); }},
      {"Motor frequency could not be obtained",
       [] { OrvexQuadJNI::c_OrvexQuad_getFrequency(1); }},
      {"Motor current could not be obtained",
       [] { OrvexSmallJNI::c_OrvexSmall_getCurrent(1); }},
      {"Encoder distance could not be obtained", [] {
         double distance = 0;
         OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(1, 1.0, 0, distance);
       }}};
  StdoutToFile out;
  std::vector<std::thread> threads;
  for (const auto& query : queries) {
    threads.emplace_back([call = query.second] {
      for (int round = 0; round < kRounds; ++round) call();
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> lines = out.lines();
  EXPECT_EQ(lines.size(), queries.size() * kRounds);
  std::set<std::string> expected;
  for (const auto& query : queries) expected.insert(query.first);
  for (const std::string& line : lines) EXPECT_EQ(expected.count(line), 1u) << line;
}

}  // namespace
