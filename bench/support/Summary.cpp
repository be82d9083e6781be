/*
 * Runs a program's benchmarks and prints their figures as a table with verdicts. run() gives the
 * library a Recorder, which receives finished runs through ReportRuns and keeps their figures by
 * name; `summarise` then looks them up and can lay out rows with print(). The recorder fills while
 * the benchmarks run, so the summary has to come after them.
 */
#include "bench/support/Summary.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include <unistd.h>

#include "standin/control/HalSim.h"

namespace Summary {

// Colours only on a terminal, so that saved output reads cleanly.
Recorder::Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void Recorder::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions, the median of the repetitions stands for the run; it
    // is reported after the repetitions themselves.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Failed runs and other aggregates, such as the mean, are dropped. Single repetitions do pass,
    // and the median that follows overwrites them under the same name.
    if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
    // The name as registered, with its arguments, without run options such
    // as the iteration count.
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    Figures& figures = figures_[name];
    figures.nanosecondsPerCall = run.GetAdjustedRealTime();
    for (const auto& [counter, value] : run.counters) figures.counters[counter] = value.value;
  }
}

void print(const std::string& title, const std::vector<Row>& rows) {
  // The starting widths are the lengths of the three headings, so a column never gets narrower
  // than its title.
  std::size_t figureWidth = 6, valueWidth = 8, targetWidth = 6;
  for (const Row& row : rows) {
    figureWidth = std::max(figureWidth, row.figure.size());
    valueWidth = std::max(valueWidth, row.value.size());
    targetWidth = std::max(targetWidth, row.target.size());
  }
  const auto line = [&](const std::string& figure, const std::string& value,
                        const std::string& target, const char* verdict) {
    std::printf("%-*s  %*s  %-*s  %s\n", static_cast<int>(figureWidth), figure.c_str(),
                static_cast<int>(valueWidth), value.c_str(), static_cast<int>(targetWidth),
                target.c_str(), verdict);
  };
  std::printf("\n== %s\n", title.c_str());
  line("figure", "measured", "target", "");
  for (const Row& row : rows) {
    const char* verdict = row.verdict == Verdict::Met      ? "met"
                          : row.verdict == Verdict::Missed ? "MISSED"
                                                           : "";
    line(row.figure, row.value, row.target.empty() ? "-" : row.target, verdict);
  }
  std::fflush(stdout);
}

int run(int argc, char** argv, void (*summarise)(const Recorder&)) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the flags it knows out of argv, so whatever is left is unknown and ends
  // the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HalSim::setRecording(false);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  try {
    // The recorder's operator[] throws for a name without figures; whatever was printed before
    // that stays, and the exit status is still 0.
    summarise(recorder);
  } catch (const std::out_of_range&) {
    std::printf("\n(no summary: a benchmark it needs was filtered out or failed)\n");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace Summary
