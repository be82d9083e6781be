/*
 * Turns the counters that countEachCall leaves in a run into one judged summary row.
 */
#include "bench/support/Counting.h"

#include <cstdio>

namespace Counting {

void addRow(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const std::string& name,
            double allowed, const std::string& target) {
  if (!runs.ran(name)) return;
  const auto& counters = runs[name].counters;
  const double perCall = counters.at("per_call");
  const double first = counters.at("first_call");
  std::string value = Summary::format("%g", perCall);
  if (first != perCall) value += Summary::format(" (first call %g)", first);
  // The first call must keep to the limit as well: with 0 allowed, 2 allocations on the first call
  // and none later show as "0 (first call 2)" and miss.
  rows.push_back(Summary::judged(name, value, target, perCall <= allowed && first <= allowed));
}

bool countingWorks() {
  if (Allocations::during([] { benchmark::DoNotOptimize(std::string(64, 'x')); }) == 1) {
    return true;
  }
  std::fprintf(stderr, "allocation counting is not in effect\n");
  return false;
}

}  // namespace Counting
