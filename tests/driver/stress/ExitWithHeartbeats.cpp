// A program that opens controllers of both models, destroys some of them, and
// returns from main while all their heartbeat threads run, as a robot program
// ends. The process must exit with status 0: static destructors run while the
// heartbeat threads still send and sleep, and the thread objects, which are
// never joined, must not be destroyed (that would end the process through
// std::terminate).
//
//   stress_exit_with_heartbeats <runs>
// forks <runs> children, each of which opens the controllers and returns from
// main after a short, varying wait; fails unless every child exits with 0.
//   stress_exit_with_heartbeats --in-process <run>
// does what child <run> does in this process itself (Windows has no fork).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "standin/control/HalSim.h"
#include "driver/small/OrvexSmallDriver.h"
#include "tests/support/ForkedRuns.h"
#include "tests/support/RedirectedStdout.h"
#include "tests/support/Wait.h"

namespace {

// A child that has not exited by then hangs in its exit.
constexpr unsigned kChildTimeLimitSeconds = 30;
constexpr std::int16_t kDevices = 2;

bool everyDeviceBeats() {
  bool beating[kDevices + 1] = {};
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    for (const std::uint32_t api : {Orvex::Api::heartbeatActive, Orvex::Api::heartbeatInactive}) {
      const std::uint32_t device = frame.identifier - Orvex::identifierBase(api);
      if (device >= 1 && device <= kDevices) beating[device] = true;
    }
  }
  for (int device = 1; device <= kDevices; ++device) {
    if (!beating[device]) return false;
  }
  return true;
}

int openBothModelsAndReturn(int run) {
#if !defined(_WIN32)
  alarm(kChildTimeLimitSeconds);
#endif
  // The creates print; keep the test's output to the results.
  const int null = openNullDevice();
  dup2(null, STDOUT_FILENO);
  close(null);
  HalSim::setSystemActive(run % 2 == 0 ? HalSim::SystemActive::Active
                                       : HalSim::SystemActive::Inactive);
  bool stop = false;
  for (std::int16_t device = 1; device <= kDevices; ++device) {
    const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(device, 1000, stop, 0);
    const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(device, 1000, stop);
    if (quad == 0) return 10;
    if (small == 0) return 11;
    // A destroyed controller's heartbeat goes on all the same.
    if (device % 2 == 0) OrvexQuadJNI::c_OrvexQuad_destroy(quad);
  }
  // Leave once every loop is under way, at different points of its cycle:
  // mid-send or asleep.
  if (!TestWait::eventually(everyDeviceBeats)) return 12;
  std::this_thread::sleep_for(std::chrono::milliseconds(run % 5));
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return ForkedRuns::main(argc, argv, openBothModelsAndReturn); }
