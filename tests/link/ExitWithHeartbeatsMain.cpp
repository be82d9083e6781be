// A robot program's life in short: opens controllers and returns from main
// while their heartbeat threads are still running. The process must end
// normally (status 0) all the same: nothing the threads use may be torn down
// under them, and no thread object may be destroyed while joinable.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "quad/OrvexQuadDriver.h"
#include "sim/HalSim.h"

int main() {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  bool stop = true;
  for (std::int16_t device = 1; device <= 4; ++device) {
    if (OrvexQuadJNI::c_OrvexQuad_create(device, 1000, stop, 0) == 0) return EXIT_FAILURE;
    OrvexQuadJNI::c_OrvexQuad_destroy(device);
  }
  // Let the threads get into their loops, then leave mid-beat.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (HalSim::sentFrames().size() < 5) {
    std::cerr << "the heartbeats did not start\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
