// A platform fault aimed at the caller's thread while heartbeat threads of
// many controllers use the same platform call. The other faults of the
// platform's CAN services are each at the layer that handles them: every
// receive status and reported length in tests/driver/link, a failing open
// or send during a create, and a send that throws during a query, in
// tests/driver/controller, a missing reply of each query in its model's
// folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "driver/quad/OrvexQuadDriver.h"
#include "protocol/Catalogue.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/platform/Frames.h"

namespace {

using PlatformFault = TestFrames::SimTest;

// A send fault aimed at the caller's thread, armed while heartbeat threads
// send: none of them takes it, and the caller's text query takes it every
// round, so that its request never goes out and the reply waiting for it is
// never read.
TEST_F(PlatformFault, SendFaultOnTheCallersThreadIsNotTakenByHeartbeats) {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  bool stop = false;
  constexpr std::int16_t kLast = 20;  // the one the model's queries address
  for (std::int16_t device = 1; device <= kLast; ++device) {
    ASSERT_NE(OrvexQuadJNI::c_OrvexQuad_create(device, 500, stop, 0), 0);
  }
  const CapturedStdout out;
  const Sleeps::Instant instant;
  for (int round = 0; round < 100; ++round) {
    HalSim::clearSentFrames();
    TestFrames::reply(Orvex::Api::firmwareReply, kLast, {1, 2, 3});
    HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
    // 20 heartbeats send about 200 frames a second: some pass meanwhile. (Not
    // nanosleep, which Sleeps::Instant makes instant.)
    const timespec nap{0, 2'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &nap, nullptr);
    EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(1), "Firmware Version: [0.0.0]");
    EXPECT_TRUE(TestFrames::sentOnThisThread().empty());
  }
  std::string lines;
  for (int round = 0; round < 100; ++round) lines += "Firmware version could not be obtained\n";
  EXPECT_EQ(out.text(), lines);
}

}  // namespace
