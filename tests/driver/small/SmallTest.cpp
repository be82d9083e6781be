#include "tests/driver/small/SmallTest.h"

#include <ctime>

#include "protocol/Catalogue.h"

namespace SmallTest {

void SmallTest::SetUp() {
  TestFrames::SimTest::SetUp();
  OrvexSmallJNI::deviceID = 0;
  OrvexSmallJNI::task = nullptr;
}

namespace {

bool isHeartbeat(std::uint32_t identifier, int deviceNumber) {
  return identifier == TestFrames::id(Orvex::Api::heartbeatInactive, deviceNumber) ||
         identifier == TestFrames::id(Orvex::Api::heartbeatActive, deviceNumber);
}

// clock_nanosleep, not nanosleep: the wait must really pass on the test thread
// (whose nanosleep is instant) and stay out of the sleep log.
void nap() {
  const timespec fiveMs{0, 5'000'000};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &fiveMs, nullptr);
}

}  // namespace

std::optional<std::thread::id> heartbeatSender(int deviceNumber, HalSim::Clock::time_point since) {
  const auto deadline = HalSim::Clock::now() + std::chrono::seconds(5);
  while (HalSim::Clock::now() < deadline) {
    for (const auto& frame : HalSim::sentFrames()) {
      if (frame.time >= since && isHeartbeat(frame.identifier, deviceNumber)) return frame.sender;
    }
    nap();
  }
  return std::nullopt;
}

}  // namespace SmallTest
