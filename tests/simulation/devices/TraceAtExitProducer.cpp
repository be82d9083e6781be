// Sends frames to a simulated controller from a second thread, as fast as a
// driver goes, and ends the process while they pass: a robot program that
// quits with a trace running. trace_at_exit_test.py checks the trace it left.
#include <chrono>
#include <thread>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "simulation/devices/OrvexSim.h"
#include "tests/simulation/devices/Requests.h"

int main() {
  constexpr int kDevice = 3;
  OrvexSim::addQuad(kDevice);
  // As a driver's create configures: the trace has a frame whatever follows.
  TestRequests::send(Orvex::Api::configureFrequency, kDevice, Orvex::configurationFrame(0, 1000));
  std::thread([] {
    for (double speed = 0.0;; speed = speed < 1.0 ? speed + 0.01 : 0.0) {
      TestRequests::send(Orvex::Api::setMotorSpeed, kDevice, Orvex::speedFrame(1, speed));
    }
  }).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return 0;  // with the sender still sending
}
