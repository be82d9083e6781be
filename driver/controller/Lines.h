// The lines the controller drivers write to standard output: the only place
// that writes them.
#pragma once

#include <string_view>

namespace OrvexModel {

// Writes `text` and a newline with one write to std::cout and flushes, so
// that lines written by several threads at once never run into each other.
void printLine(std::string_view text);

// As printLine, with " for motor: " and the index in decimal after the text.
void printLine(std::string_view text, int motor);

}  // namespace OrvexModel
