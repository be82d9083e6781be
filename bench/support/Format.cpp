/*
 * Formats through a fixed 256-byte stack buffer, so a longer result is cut to 255 characters.
 */
#include "bench/support/Format.h"

#include <cstdarg>
#include <cstdio>

namespace BenchText {

std::string format(const char* pattern, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

}  // namespace BenchText
