// A program that opens devices of every kind, reads them, and returns from
// main with them open, as a robot program ends: its exit stops the bus
// thread while it polls and beats, and the process must exit with status 0.
//
//   orvexlib_exit_with_devices_open <runs>
// forks <runs> children, each returning from main after a short, varying
// wait; fails unless every child exits with 0.
//   orvexlib_exit_with_devices_open --in-process <run>
// does what child <run> does in this process itself (Windows has no fork).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "orvex/OrvexLib.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"
#include "tests/support/ForkedRuns.h"

namespace {

constexpr unsigned kChildTimeLimitSeconds = 30;

int openReadAndReturn(int run) {
#if !defined(_WIN32)
  alarm(kChildTimeLimitSeconds);
#endif
  HalSim::setSystemActive(run % 2 ? HalSim::SystemActive::Active : HalSim::SystemActive::Inactive);
  OrvexSim::addQuad(1);
  OrvexSim::addSmall(2);
  OrvexSim::setBoardConnected(true);
  OrvexLib_Handle handles[3] = {};
  if (OrvexLib_openQuad(1, &handles[0]) != ORVEXLIB_OK) return 10;
  if (OrvexLib_openSmall(2, &handles[1]) != ORVEXLIB_OK) return 11;
  if (OrvexLib_openBoard(1, 5.0, &handles[2]) != ORVEXLIB_OK) return 12;
  OrvexLib_Sample sample{};
  if (OrvexLib_waitForUpdate(handles[0], ORVEXLIB_READING_CURRENT_AMPS, 0, 5000, &sample) != ORVEXLIB_OK) {
    return 13;
  }
  OrvexLib_read(handles[1], ORVEXLIB_READING_ENCODER_TICKS, 0, &sample);
  OrvexLib_read(handles[2], ORVEXLIB_READING_INPUT_VOLTS, 0, &sample);
  std::this_thread::sleep_for(std::chrono::milliseconds(run % 7));
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return ForkedRuns::main(argc, argv, openReadAndReturn); }
