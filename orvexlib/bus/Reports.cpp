// The lines a controller's health gives, one for each change, written by
// the bus thread alone.
#include <cstdio>

#include "orvexlib/bus/Work.h"
#include "orvexlib/devices/PlatformStatus.h"

namespace OrvexLib {
namespace {

// Writes one line to stderr; a status of 0 means there is none to tell, and the part in brackets
// is left out.
void report(const Schedule& device, const char* what, std::int32_t status = 0) {
  const char* text = platformStatusText(status);
  if (status == 0) {
    std::fprintf(stderr, "OrvexLib: %s %d %s\n", nameOf(device.kind),
                 static_cast<int>(device.number), what);
  } else {
    std::fprintf(stderr, "OrvexLib: %s %d %s (platform status %d: %s)\n", nameOf(device.kind),
                 static_cast<int>(device.number), what, static_cast<int>(status),
                 text != nullptr ? text : "unknown");
  }
  // Pushes the line out at once, even where stderr is buffered.
  std::fflush(stderr);
}

}  // namespace

void reportHealth(const Schedule& device, HealthState from, HealthState to) {
  switch (to) {
    case HealthState::NotAsked: return;
    case HealthState::Answering:
      // The first answer after NotAsked is the normal start and stays silent; only a return from a
      // failing state is told.
      if (from != HealthState::NotAsked) report(device, "answers again");
      return;
    case HealthState::NotAnswering: report(device, "does not answer"); return;
    case HealthState::HeartbeatsFailing:
      // The traffic's last status is passed on to show the cause; if it is 0, the line goes out
      // without one.
      report(device, "gets no heartbeats: its watchdog stops its motors",
             device.traffic.lastStatus);
      return;
    case HealthState::RepliesRejected:
      report(device, "sends frames that are no replies", device.traffic.lastStatus);
      return;
  }
}

}  // namespace OrvexLib
