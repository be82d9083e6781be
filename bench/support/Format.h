// printf-style formatting into a string, for the benchmarks' printed figures.
#pragma once

#include <string>

namespace BenchText {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace BenchText
