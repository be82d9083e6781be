/*
 * Sets the spread of a timed call beside that of a bare sleep of the same pause, so that the rows
 * tell the system's share from the call's own. Both runs must have been recorded: looking up an
 * absent one throws before a row is added.
 */
#include "bench/support/Latency.h"

namespace Latency {

void addRows(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const char* call,
             const char* sleep, double pauseMs, std::optional<double> allowedMs,
             const char* label) {
  const auto& calls = runs[call].counters;
  const auto& bare = runs[sleep].counters;
  const double median = calls.at("median_ms");
  const std::string figure = Summary::format("%s median", label);
  const std::string value = Summary::format("%.3f ms", median);
  if (allowedMs) {
    // The allowance comes on top of the pause: 20 ms with 0.5 allowed gives a limit of 20.50 ms.
    const double limit = pauseMs + *allowedMs;
    rows.push_back(
        Summary::judged(figure, value, Summary::format("<= %.2f ms", limit), median <= limit));
  } else {
    rows.push_back(Summary::info(figure, value));
  }
  rows.push_back(Summary::info(Summary::format("%s p99", label),
                               Summary::format("%.3f ms", calls.at("p99_ms"))));
  rows.push_back(
      Summary::info(Summary::format("  bare %g ms nanosleep median / p99", pauseMs),
                    Summary::format("%.3f / %.3f ms", bare.at("median_ms"), bare.at("p99_ms"))));
  rows.push_back(Summary::info("  the call's own share of the median",
                               Summary::format("%.3f ms", median - bare.at("median_ms"))));
}

}  // namespace Latency
