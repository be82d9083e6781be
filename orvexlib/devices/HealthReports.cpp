/*
 * Turns a change of health state into a line on stderr. settleHealth drops a state equal to the
 * last one, reportChange chooses the words, and report adds the platform status when it is not 0.
 */
#include "orvexlib/devices/HealthReports.h"

#include <cstdio>

#include "orvexlib/devices/PlatformStatus.h"

namespace OrvexLib {
namespace {

void report(Kind kind, std::int32_t number, const char* what, std::int32_t status = 0) {
  const char* text = platformStatusText(status);
  if (status == 0) {
    std::fprintf(stderr, "OrvexLib: %s %d %s\n", nameOf(kind), static_cast<int>(number), what);
  } else {
    std::fprintf(stderr, "OrvexLib: %s %d %s (platform status %d: %s)\n", nameOf(kind),
                 static_cast<int>(number), what, static_cast<int>(status),
                 text != nullptr ? text : "unknown");
  }
  std::fflush(stderr);
}

void reportChange(Kind kind, std::int32_t number, const Traffic& traffic, HealthState to) {
  switch (to) {
    case HealthState::NotAsked: return;
    case HealthState::Answering:
      // The first answer after NotAsked is the normal start and goes unreported.
      if (traffic.state != HealthState::NotAsked) report(kind, number, "answers again");
      return;
    case HealthState::NotAnswering: report(kind, number, "does not answer"); return;
    case HealthState::HeartbeatsFailing:
      report(kind, number, "gets no heartbeats: its watchdog stops its motors", traffic.lastStatus);
      return;
    case HealthState::RepliesRejected:
      report(kind, number, "sends frames that are no replies", traffic.lastStatus);
      return;
  }
}

}  // namespace

void settleHealth(Traffic& traffic, HealthState state, Micros now, Kind kind, std::int32_t number) {
  if (state == traffic.state) return;
  // Must come before the new state is stored: reportChange reads the old one to tell a recovery
  // from a first answer.
  reportChange(kind, number, traffic, state);
  traffic.state = state;
  traffic.changedAt = now;
}

}  // namespace OrvexLib
