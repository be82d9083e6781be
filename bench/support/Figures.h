// Tables of figures for the programs that are not Google Benchmarks: each
// figure beside its floor (what the protocol or the machine allows at best),
// the ratio to it, and its goal with "met" or "MISSED".
#pragma once

#include "bench/support/Format.h"

#include <string>
#include <vector>

namespace Figures {

enum class Verdict { Met, Missed, None };

struct Row {
  std::string figure;
  std::string measured;
  std::string floor;  // empty: none
  std::string ratio;  // measured / floor, empty: none
  std::string goal;   // empty: none
  Verdict verdict = Verdict::None;
};

// A figure for information.
Row info(std::string figure, std::string measured);
// A figure beside its floor and the ratio to it (the figure and the floor in
// the unit `unit`, with `decimals` decimals).
Row floored(std::string figure, double measured, double floor, const char* unit, int decimals);
// The same with a goal and whether it was met.
Row judged(Row row, std::string goal, bool met);

using BenchText::format;

// Prints a titled table of the rows.
void print(const std::string& title, const std::vector<Row>& rows);

}  // namespace Figures
