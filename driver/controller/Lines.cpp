#include "driver/controller/Lines.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace OrvexModel {
namespace {

// Longer than every text of the error table with its motor suffix; a longer
// text would be cut, never overrun.
constexpr std::size_t kLongestLine = 128;

void writeWhole(std::string_view text, std::string_view suffix) {
  char line[kLongestLine];
  const std::size_t kept = std::min(text.size(), sizeof line - 1 - suffix.size());
  std::copy_n(text.data(), kept, line);
  std::copy(suffix.begin(), suffix.end(), line + kept);
  const std::size_t length = kept + suffix.size();
  line[length] = '\n';
  std::cout.write(line, static_cast<std::streamsize>(length + 1));
  std::cout.flush();
}

}  // namespace

void printLine(std::string_view text) { writeWhole(text, {}); }

void printLine(std::string_view text, int motor) {
  char suffix[sizeof " for motor: -2147483648"];
  const int length = std::snprintf(suffix, sizeof suffix, " for motor: %d", motor);
  writeWhole(text, {suffix, static_cast<std::size_t>(length)});
}

}  // namespace OrvexModel
