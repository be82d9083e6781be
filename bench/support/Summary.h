// The figures of a benchmark run set beside their targets.
#pragma once

#include "bench/support/Format.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace Summary {

// Prints every run as the console reporter does and keeps, by benchmark name
// and arguments ("BM_Heartbeat/8"), the real time per iteration (ns) and the
// counters; of a run with repetitions, their median.
class Recorder : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double nanosecondsPerCall = 0;
    std::map<std::string, double> counters;
  };

  Recorder();
  void ReportRuns(const std::vector<Run>& runs) override;

  // The figures of `name`; throws std::out_of_range when it did not run.
  const Figures& operator[](const std::string& name) const { return figures_.at(name); }
  bool ran(const std::string& name) const { return figures_.count(name) != 0; }

 private:
  std::map<std::string, Figures> figures_;
};

enum class Verdict { Met, Missed, None };

struct Row {
  std::string figure;
  std::string value;
  std::string target;  // empty: no target, for information
  Verdict verdict = Verdict::None;
};

// A figure shown for information, without a target.
inline Row info(std::string figure, std::string value) {
  return {std::move(figure), std::move(value), "", Verdict::None};
}

// A figure beside its target, and whether it met it.
inline Row judged(std::string figure, std::string value, std::string target, bool met) {
  return {std::move(figure), std::move(value), std::move(target),
          met ? Verdict::Met : Verdict::Missed};
}

using BenchText::format;

// Prints a titled table of the rows.
void print(const std::string& title, const std::vector<Row>& rows);

// The usual main of a benchmark program: runs the registered benchmarks with
// the recorder, switches the simulated platform's recording off first, and
// then lets `summarise` print the summary (left out when it asks for a run
// that did not happen). Returns the exit status.
int run(int argc, char** argv, void (*summarise)(const Recorder&));

}  // namespace Summary
