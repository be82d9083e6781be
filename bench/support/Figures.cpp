/*
 * Builds table rows as text and prints them in aligned columns. A row grows in steps: info fills
 * the name and value, floored adds a floor and ratio to that, and judged takes a finished row and
 * adds a goal and verdict. print sizes its columns from the whole table before it writes the first
 * line.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace Figures {

Row info(std::string figure, std::string measured) {
  return {std::move(figure), std::move(measured), "", "", "", Verdict::None};
}

Row floored(std::string figure, double measured, double floor, const char* unit, int decimals) {
  Row row = info(std::move(figure), format("%.*f %s", decimals, measured, unit));
  row.floor = format("%.*f %s", decimals, floor, unit);
  // 12.5 against a floor of 10 gives 1.25x; a floor of zero leaves the ratio empty, which avoids
  // the division.
  if (floor > 0) row.ratio = format("%.2fx", measured / floor);
  return row;
}

Row judged(Row row, std::string goal, bool met) {
  row.goal = std::move(goal);
  row.verdict = met ? Verdict::Met : Verdict::Missed;
  return row;
}

void print(const std::string& title, const std::vector<Row>& rows) {
  // The array points into the row instead of copying its strings, so the row must outlive it.
  const auto columns = [](const Row& row) {
    return std::array<const std::string*, 5>{&row.figure, &row.measured, &row.floor, &row.ratio, &row.goal};
  };
  const Row heading{"figure", "measured", "floor", "ratio", "goal", Verdict::None};
  std::array<int, 5> widths{};
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = static_cast<int>(columns(heading)[c]->size());
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], static_cast<int>(columns(row)[c]->size()));
    }
  }
  const auto line = [&](const Row& row) {
    const auto cells = columns(row);
    const char* verdict = row.verdict == Verdict::Met ? "met" : row.verdict == Verdict::Missed ? "MISSED" : "";
    std::printf("%-*s  %*s  %*s  %*s  %-*s  %s\n", widths[0], cells[0]->c_str(), widths[1], cells[1]->c_str(),
                widths[2], cells[2]->c_str(), widths[3], cells[3]->c_str(), widths[4], cells[4]->c_str(), verdict);
  };
  std::printf("\n== %s\n", title.c_str());
  line(heading);
  for (const Row& row : rows) line(row);
  std::fflush(stdout);
}

}  // namespace Figures
