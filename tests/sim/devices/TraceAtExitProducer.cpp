// Sends frames to a simulated controller from a second thread, as fast as the
// driver goes, and ends the process while they pass: a robot program that
// quits with a trace running. trace_at_exit_test.py checks the trace it left.
#include <chrono>
#include <cstdio>
#include <thread>

#include "sim/devices/OrvexSim.h"
#include "driver/quad/OrvexQuadDriver.h"

namespace Devices = OrvexSim;

int main() {
  constexpr int kDevice = 3;
  Devices::addQuad(kDevice);
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(kDevice, 1000, stop, 0);
  if (handle == 0) {
    std::fputs("the simulated controller did not come up\n", stderr);
    return 1;
  }
  std::thread([handle] {
    for (double speed = 0.0;; speed = speed < 1.0 ? speed + 0.01 : 0.0) {
      OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 1, speed);
    }
  }).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return 0;  // with the sender still sending
}
