// A platform fault aimed at the caller's thread while heartbeat threads of
// many controllers use the same platform call. The other faults of the
// platform's CAN services are each at the layer that handles them: every
// receive status and reported length in tests/driver/link, a failing open
// or send during a create in tests/driver/controller, a missing reply of
// each query in its model's folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "driver/quad/OrvexQuadDriver.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/platform/Frames.h"

namespace {

using PlatformFault = TestFrames::SimTest;

// A send fault aimed at the caller's thread, armed while heartbeat threads
// send: none of them takes it (they have no handler, and the process would
// end), and the caller's text query throws every round.
TEST_F(PlatformFault, SendFaultOnTheCallersThreadIsNotTakenByHeartbeats) {
  const CapturedStdout out;
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  bool stop = false;
  for (std::int16_t device = 1; device <= 20; ++device) {
    ASSERT_NE(OrvexQuadJNI::c_OrvexQuad_create(device, 500, stop, 0), 0);
  }
  const Sleeps::Instant instant;
  for (int round = 0; round < 100; ++round) {
    HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
    // 20 heartbeats send about 200 frames a second: some pass meanwhile. (Not
    // nanosleep, which Sleeps::Instant makes instant.)
    const timespec nap{0, 2'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
    EXPECT_THROW(OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(1), std::runtime_error);
  }
}

}  // namespace
