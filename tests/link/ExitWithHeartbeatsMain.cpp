// A robot program's life in short: opens controllers and returns from main
// while their heartbeat threads are still running. The process must end
// normally (status 0) all the same: nothing the threads use may be torn down
// under them, and no thread object may be destroyed while joinable.
#include <cstdlib>
#include <iostream>

#include "link/Catalogue.h"
#include "quad/OrvexQuadDriver.h"
#include "sim/HalSim.h"
#include "tests/support/Wait.h"

namespace {

constexpr std::int16_t kControllers = 4;

bool everyControllerBeats() {
  bool beating[kControllers + 1] = {};
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    const std::uint32_t device =
        frame.identifier - Orvex::identifierBase(Orvex::Api::heartbeatActive);
    if (device >= 1 && device <= kControllers) beating[device] = true;
  }
  for (int device = 1; device <= kControllers; ++device) {
    if (!beating[device]) return false;
  }
  return true;
}

}  // namespace

int main() {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  bool stop = true;
  for (std::int16_t device = 1; device <= kControllers; ++device) {
    const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(device, 1000, stop, 0);
    if (handle == 0) return EXIT_FAILURE;
    if (device % 2 == 0) OrvexQuadJNI::c_OrvexQuad_destroy(handle);
  }
  // Leave once every loop is under way, in the middle of its beats.
  if (!TestWait::eventually(everyControllerBeats)) {
    std::cerr << "the heartbeats did not start\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
