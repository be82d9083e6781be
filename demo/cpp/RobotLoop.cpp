// A C++ robot program on the device API: two four-channel and two
// single-channel controllers and the sensor board, all driven and every
// value read in a 20 ms loop that never waits for a device.
//
//   orvexlib_robot_loop [seconds]
// runs the loop (3 s by default) on the simulated devices, prints what it
// read at the end and how long the longest loop's work took, and exits 0 if
// every reading was fresh by then.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "orvex/OrvexQuad.hpp"
#include "orvex/OrvexSmall.hpp"
#include "orvex/VenliBoard.hpp"
#include "demo/cpp/Simulation.h"

namespace {

using namespace std::chrono_literals;

struct Robot {
  // Commands the platform did not send (its status names why): counted, the
  // loop goes on and sends again next cycle.
  int unsent = 0;
  void sent(orvex::Status status) { unsent += status.ok() ? 0 : 1; }

  orvex::OrvexQuad leftDrive{1};
  orvex::OrvexQuad rightDrive{2};
  orvex::OrvexSmall arm{3};
  orvex::OrvexSmall intake{4};
  orvex::VenliBoard sensors{2.048};  // volts: code 2048 is 2.048 V at the board's gain

  Robot() {
    for (int channel = 0; channel < orvex::OrvexQuad::kChannels; ++channel) {
      sent(leftDrive.configure(channel, 1000));
      sent(rightDrive.configure(channel, 1000));
      sent(leftDrive.setDistancePerTick(channel, 0.1));  // mm a tick
    }
    sent(arm.configure(1000));
    sent(intake.configure(1000));
  }

  // Everything the loop reads, each reading once.
  std::vector<orvex::Reading> readAll() const {
    std::vector<orvex::Reading> readings;
    for (const orvex::OrvexQuad* drive : {&leftDrive, &rightDrive}) {
      for (int channel = 0; channel < orvex::OrvexQuad::kChannels; ++channel) {
        readings.push_back(drive->currentAmps(channel));
        readings.push_back(drive->speedRpm(channel));
        readings.push_back(drive->encoderDistance(channel));
      }
      readings.push_back(drive->temperatureCelsius());
    }
    for (const orvex::OrvexSmall* motor : {&arm, &intake}) {
      readings.push_back(motor->currentAmps());
      readings.push_back(motor->encoderDistance());
    }
    for (int input = 0; input < orvex::VenliBoard::kInputs; ++input) {
      readings.push_back(sensors.volts(input));
    }
    return readings;
  }

  void drive(double t) {
    const double speed = 0.5 * std::sin(t);
    for (int channel = 0; channel < orvex::OrvexQuad::kChannels; ++channel) {
      sent(leftDrive.setSpeed(channel, speed));
      sent(rightDrive.setSpeed(channel, -speed));
    }
    sent(arm.setSpeed(0.3));
    sent(intake.setSpeed(sensors.volts(0).value > 1.0 ? 0.8 : 0.0));
  }
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  Simulation::placeDevices();
  Robot robot;
  if (!orvex::settings::setBusPriority(20)) {
    std::puts("the system refused the bus thread a real-time priority: normal scheduling");
  }
  Simulation::enable(true);

  const auto start = std::chrono::steady_clock::now();
  auto next = start;
  std::chrono::nanoseconds longest{0};
  std::vector<orvex::Reading> last;
  int loops = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
    const auto begin = std::chrono::steady_clock::now();
    robot.drive(std::chrono::duration<double>(begin - start).count());
    last = robot.readAll();
    longest = std::max(longest, std::chrono::steady_clock::now() - begin);
    ++loops;
    next += 20ms;
    std::this_thread::sleep_until(next);
  }
  Simulation::enable(false);

  const auto fresh = std::count_if(last.begin(), last.end(), [](const orvex::Reading& r) { return r.fresh(); });
  std::printf("%d loops of 20 ms; the longest loop's work took %.1f us (%zu readings, 14 commands)\n",
              loops, std::chrono::duration<double, std::micro>(longest).count(), last.size());
  std::printf("left drive: %.2f A, %.0f rpm, %.1f mm, %.2f C; arm %.0f A; sensor 0: %.3f V\n",
              last[0].value, last[1].value, last[2].value, last[12].value, last[26].value,
              last[30].value);
  std::printf("%td of %zu readings fresh at the end; %d commands not sent\n", fresh, last.size(),
              robot.unsent);
  return fresh == static_cast<std::ptrdiff_t>(last.size()) ? 0 : 1;
}
