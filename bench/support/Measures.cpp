/*
 * Reduces samples to their median, 99th percentile and maximum, and reads the process's memory
 * from /proc and a thread's CPU time from its clock.
 */
#include "bench/support/Measures.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace Measures {

Spread spread(std::vector<double>& samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto rank = [&](double fraction) {
    const auto index =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    // Ranks count from 1 and indices from 0: for 150 samples, 0.99 gives 148.5, rounded up to rank
    // 149, index 148. The clamp keeps the index inside the samples.
    return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
  };
  const std::size_t middle = samples.size() / 2;
  const double median =
      samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
  return {median, rank(0.99), samples.back()};
}

Memory processMemory() {
  Memory memory;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // Lines like "VmRSS:     1234 kB".
    const auto field = [&](const char* key, std::int64_t& value) {
      // The key must start the line; stoll then skips the blanks and stops before " kB". A key
      // that never appears leaves its value at 0.
      if (line.rfind(key, 0) == 0) value = std::stoll(line.substr(std::string_view(key).size()));
    };
    field("VmRSS:", memory.residentKb);
    field("VmSize:", memory.virtualKb);
  }
  return memory;
}

double cpuSeconds(pthread_t thread) {
  clockid_t clock{};
  // The pthread call returns its error code instead of setting errno, so that code goes into the
  // exception.
  if (const int error = pthread_getcpuclockid(thread, &clock); error != 0) {
    throw std::system_error(error, std::generic_category(), "pthread_getcpuclockid");
  }
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace Measures
