#include "bench/support/Latency.h"

namespace Latency {

void addRows(std::vector<Summary::Row>& rows, const Summary::Recorder& runs, const char* call,
             const char* sleep, double pauseMs, double allowedMs, const char* label) {
  const auto& calls = runs[call].counters;
  const auto& bare = runs[sleep].counters;
  const double median = calls.at("median_ms");
  rows.push_back(Summary::judged(
      Summary::format("%s median", label), Summary::format("%.3f ms", median),
      Summary::format("<= %.2f ms", pauseMs + allowedMs), median <= pauseMs + allowedMs));
  rows.push_back(Summary::info(Summary::format("%s p99", label),
                               Summary::format("%.3f ms", calls.at("p99_ms"))));
  rows.push_back(
      Summary::info(Summary::format("  bare %g ms nanosleep median / p99", pauseMs),
                    Summary::format("%.3f / %.3f ms", bare.at("median_ms"), bare.at("p99_ms"))));
  rows.push_back(Summary::info("  the call's own share of the median",
                               Summary::format("%.3f ms", median - bare.at("median_ms"))));
}

}  // namespace Latency
