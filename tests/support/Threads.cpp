#include "tests/support/Threads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/Wait.h"

namespace TestThreads {
namespace {

void primeOnce() {
  static const bool primed = [] {
    long tid = 0;
    std::thread([&tid] { tid = syscall(SYS_gettid); }).join();
    const std::string entry = "/proc/self/task/" + std::to_string(tid);
    TestWait::eventually([&] { return !std::filesystem::exists(entry); });
    return true;
  }();
  (void)primed;
}

}  // namespace

std::size_t count() {
  primeOnce();
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace TestThreads
