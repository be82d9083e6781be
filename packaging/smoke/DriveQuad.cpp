// A team's C++ robot test on the desktop simulation, compiled against the
// headers zips alone and linked against the libraries the season's
// vendor-dependency file names in its cppDependencies (the device API and the
// simulated devices): it places a simulated four-channel controller, reads
// its firmware, enables the robot, drives a motor and reads back speed and
// distance, disables, and sees the watchdog stop it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>

#include "orvex/OrvexQuad.hpp"
#include "orvex/OrvexSim.hpp"

namespace {

bool within(std::chrono::seconds limit, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int fail(const char* what) {
  std::printf("FAILED: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  OrvexSim::addQuad(1);
  OrvexSim::setFirmwareVersion(1, 1, 4, 12);
  orvex::OrvexQuad quad(1);
  if (!within(std::chrono::seconds(5), [&] { return quad.firmwareVersion().state == orvex::State::Fresh; })) {
    return fail("no firmware text");
  }
  std::printf("read: %s\n", quad.firmwareVersion().text.c_str());
  OrvexSim::setRobotEnabled(true);
  if (!within(std::chrono::seconds(5), [] { return OrvexSim::heartbeatActive(1); })) return fail("no heartbeat");
  std::printf("enabled: heartbeat active\n");
  if (!quad.setSpeed(0, 0.5).ok()) return fail("speed command");
  if (!within(std::chrono::seconds(5), [&] { return quad.speedRpm(0).fresh() && quad.speedRpm(0).value > 1000; })) {
    return fail("speed");
  }
  std::printf("speed follows the motor model\n");
  if (!within(std::chrono::seconds(5), [&] { return quad.encoderDistance(0).value > 100; })) {
    return fail("encoder distance");
  }
  std::printf("encoder distance follows the motor model\n");
  OrvexSim::setRobotEnabled(false);
  if (!within(std::chrono::seconds(5), [] { return OrvexSim::command(1, 0) == 0.0; })) return fail("watchdog");
  std::printf("disabled: watchdog stopped the motor\n");
  return 0;
}
