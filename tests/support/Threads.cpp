#include "tests/support/Threads.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "tests/support/Wait.h"
#endif

namespace TestThreads {

#if defined(_WIN32)

// Windows: the process's entries in a snapshot of the system's threads. A
// thread leaves the list when it ends, before its join returns.
std::size_t count() {
  static const bool primed = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)primed;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  const DWORD self = GetCurrentProcessId();
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  std::size_t threads = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self) ++threads;
  }
  CloseHandle(snapshot);
  return threads;
}

#else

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

#endif

}  // namespace TestThreads
