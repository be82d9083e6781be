// A create that passed its checks and opened the controller, whose success
// line (this model's own) cannot be written. The platform failing while the
// controller is opened is the shared create's (tests/driver/controller).
#include <gtest/gtest.h>

#include <ios>
#include <iostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/small/OrvexSmallDriver.h"
#include "tests/driver/small/SmallTest.h"
#include "tests/support/ThrowingStdout.h"

namespace {

using namespace OrvexSmallJNI;
using SmallTest::heartbeatSender;

constexpr const char* kInitFailed = "Orvex could not be initialized";

// A standard output that refuses the success line (its end of line fails, as
// on a closed pipe) and keeps every other line.
class RefusesSuccessLine : public std::streambuf {
 public:
  std::vector<std::string> lines;
  std::string refused;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    if (character != '\n') {
      pending_ += character;
      return c;
    }
    if (pending_ == "Orvex Initialized") {
      refused = pending_;
      pending_.clear();
      return traits_type::eof();
    }
    lines.push_back(pending_);
    pending_.clear();
    return c;
  }

 private:
  std::string pending_;
};

using CreateFailure = SmallTest::SmallTest;

TEST_F(CreateFailure, SuccessLineThatCannotBeWrittenLeavesTheHeartbeatRunning) {
  const std::size_t threads = TestThreads::count();
  RefusesSuccessLine buffer;
  bool stop = true;
  std::int32_t handle = -1;
  {
    ThrowingStdout throwing(&buffer);
    handle = c_OrvexSmall_create(8, 100, stop);
    // The create cleared the stream's failure before writing its own line.
    EXPECT_TRUE(std::cout.good());
  }

  EXPECT_EQ(handle, 0);
  EXPECT_EQ(buffer.refused, "Orvex Initialized");
  EXPECT_EQ(buffer.lines, std::vector<std::string>{kInitFailed});
  EXPECT_EQ(deviceID, 8);
  EXPECT_FALSE(stop);
  EXPECT_EQ(HalSim::opens().size(), 1u);  // and left open
  EXPECT_EQ(TestFrames::sentOnThisThread().size(), 1u);  // the configuration
  // The thread had started before the line: it runs, and task holds it.
  EXPECT_EQ(TestThreads::count(), threads + 1);
  ASSERT_NE(task.load(), nullptr);
  EXPECT_EQ(heartbeatSender(8), task.load()->id);
}

}  // namespace
