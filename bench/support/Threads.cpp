/*
 * Reads what Linux tells of single threads, from /proc/self/task and the threads' CPU clocks.
 * find() turns a name into the tid that the other functions take; figures that cannot be read come
 * back as zeros, not as errors.
 */
#include "bench/support/Threads.h"

#include <dirent.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace Threads {

int find(const char* name) {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 0;
  int found = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::string comm;
    // A thread that ends during the scan leaves comm empty. The kernel keeps 15 characters of a
    // name, so a longer `name` matches nothing.
    std::getline(std::ifstream(std::string("/proc/self/task/") + entry->d_name + "/comm"), comm);
    if (comm == name) {
      found = std::atoi(entry->d_name);
      break;
    }
  }
  closedir(tasks);
  return found;
}

double cpuSeconds(int tid) {
  // The kernel's clock id of a thread's scheduler time (what
  // pthread_getcpuclockid gives for a pthread_t): the id inverted, shifted
  // past the per-thread flag (4) and the clock kind (2, its run time).
  constexpr clockid_t kPerThread = 4, kRunTime = 2;
  // For tid 100: ~100 is -101, times 8 is -808, and with the bits 4 and 2 set it is -802.
  const clockid_t clock = static_cast<clockid_t>((~tid) * 8) | kPerThread | kRunTime;
  timespec time{};
  if (clock_gettime(clock, &time) != 0) return 0;
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

std::uint64_t timesRun(int tid) {
  std::uint64_t nanoseconds = 0, waiting = 0, timeslices = 0;
  std::ifstream("/proc/self/task/" + std::to_string(tid) + "/schedstat") >> nanoseconds >> waiting >> timeslices;
  return timeslices;
}

Switches switches(int tid) {
  Switches counted;
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  for (std::string line; std::getline(status, line);) {
    const auto field = [&](std::string_view key, std::uint64_t& value) {
      // Matching only at the start of the line keeps the voluntary key from hitting the
      // nonvoluntary line.
      if (line.rfind(key, 0) == 0) value = std::stoull(line.substr(key.size()));
    };
    field("voluntary_ctxt_switches:", counted.voluntary);
    field("nonvoluntary_ctxt_switches:", counted.forced);
  }
  return counted;
}

}  // namespace Threads
