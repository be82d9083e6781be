#include "driver/link/Pause.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>

namespace Pause {

std::int64_t toMilliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (std::isnan(ms)) return 0;
  if (ms >= limit) return std::numeric_limits<std::int64_t>::max();
  if (ms < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ms);
}

void sleepSeconds(double seconds) {
  const std::int64_t ms = toMilliseconds(seconds);
  if (ms < 1) return;
  // Seconds beyond time_t (32 bits on the robot) saturate rather than wrap.
  const std::int64_t wholeSeconds = ms / 1000;
  timespec time{};
  time.tv_sec = wholeSeconds > std::numeric_limits<time_t>::max()
                    ? std::numeric_limits<time_t>::max()
                    : static_cast<time_t>(wholeSeconds);
  time.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
  // The same timespec is the request and the remainder, so each retry sleeps
  // what the interrupted sleep had left.
  while (nanosleep(&time, &time) == -1 && errno == EINTR) {
  }
}

}  // namespace Pause
