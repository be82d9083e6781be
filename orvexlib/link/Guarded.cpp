/*
 * Prints the first throw reported to standard error and drops the rest.
 */
#include "orvexlib/link/Guarded.h"

#include <atomic>
#include <cstdio>

namespace OrvexLib {

void reportThrow(const char* call, const char* what) {
  static std::atomic<bool> reported{false};
  // The exchange lets one thread through, even when several report at once.
  if (reported.exchange(true)) return;
  std::fprintf(stderr,
               "OrvexLib: the platform library's %s threw (%s); the library goes on and counts "
               "it as a failure (this is said once)\n",
               call, what);
  std::fflush(stderr);
}

}  // namespace OrvexLib
