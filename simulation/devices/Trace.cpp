#include "simulation/devices/Trace.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "simulation/devices/OrvexSim.h"

namespace OrvexSim {
namespace detail {
namespace {

constexpr const char* kEnvironmentVariable = "ORVEX_SIM_CAN_TRACE";
constexpr int kClosed = -1;

// The file is written with the system's own calls, one call a line, not
// through a C stream, whose buffer the exit of the process flushes without
// its lock while a device thread may still be writing into it. Binary, so
// that lines end in a bare newline on Windows too, as candump's.
#ifdef _WIN32
int openFile(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long writeFile(int file, const char* bytes, std::size_t count) {
  return _write(file, bytes, static_cast<unsigned>(count));
}
void closeFile(int file) { _close(file); }
#else
int openFile(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
long writeFile(int file, const char* bytes, std::size_t count) {
  return ::write(file, bytes, count);
}
void closeFile(int file) { ::close(file); }
#endif

struct Trace {
  std::mutex mutex;
  int file = kClosed;
  std::string path;  // for the line that says the trace stopped
  std::atomic<bool> active{false};  // file open, readable without the lock
  // Steady time is turned into wall-clock time by the offset at the start.
  std::chrono::steady_clock::time_point steadyStart{};
  std::chrono::system_clock::time_point wallStart{};
};

void close(Trace& trace) {
  if (trace.file != kClosed) closeFile(trace.file);
  trace.file = kClosed;
  trace.active.store(false, std::memory_order_release);
}

bool open(Trace& trace, const char* path) {
  close(trace);
  trace.path = path;
  trace.file = openFile(path);
  trace.steadyStart = std::chrono::steady_clock::now();
  trace.wallStart = std::chrono::system_clock::now();
  trace.active.store(trace.file != kClosed, std::memory_order_release);
  return trace.file != kClosed;
}

Trace& trace();

// A process that ends while device threads pass frames ends them between two
// system calls, or within a write that crosses a page of the file, which the
// system then leaves short: the trace is closed as the process exits, after
// the line being written, and the threads write no more. On Windows this runs
// as the library is unloaded at the very end, once the system has ended the
// other threads, one of which may have held the lock: it is then left alone.
void closeAtExit() {
  Trace& t = trace();
#ifdef _WIN32
  std::unique_lock lock(t.mutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
#else
  std::lock_guard lock(t.mutex);
#endif
  close(t);
}

// Never destroyed: detached threads may pass frames while the process exits.
Trace& trace() {
  static Trace* const instance = [] {
    auto* created = new Trace;
    const char* path = std::getenv(kEnvironmentVariable);
    if (path != nullptr && *path != '\0') open(*created, path);
    std::atexit(closeAtExit);
    return created;
  }();
  return *instance;
}

}  // namespace

bool tracing() { return trace().active.load(std::memory_order_acquire); }

// Writes `line` whole, or stops the trace: once, saying why on standard error.
// A short write (a disk filling up) goes on with the rest, until one fails.
void write(Trace& trace, const char* line, std::size_t length) {
  while (length > 0) {
    const long written = writeFile(trace.file, line, length);
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      std::fprintf(stderr, "CAN trace %s stopped: %s\n", trace.path.c_str(), std::strerror(error));
      close(trace);
      return;
    }
    line += written;
    length -= static_cast<std::size_t>(written);
  }
}

void traceFrame(std::uint32_t identifier, const std::uint8_t* data, std::size_t length) {
  Trace& t = trace();
  std::lock_guard lock(t.mutex);
  if (t.file == kClosed) return;
  // Stamped as written, under the lock: the file is in time order, as
  // candump's is, whichever thread passes which frame.
  const auto wall = t.wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::steady_clock::now() - t.steadyStart);
  const long long micros =
      std::chrono::duration_cast<std::chrono::microseconds>(wall.time_since_epoch()).count();
  // "(seconds.micros) can0 IIIIIIII#", two hex digits a byte and the newline:
  // at most 61 characters, whatever the clock says.
  char line[96];
  int used = std::snprintf(line, sizeof line, "(%lld.%06lld) can0 %08X#", micros / 1000000,
                           micros % 1000000, static_cast<unsigned>(identifier));
  for (std::size_t i = 0; i < std::min<std::size_t>(length, 8); ++i) {
    used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%02X",
                          static_cast<unsigned>(data[i]));
  }
  line[used++] = '\n';
  write(t, line, static_cast<std::size_t>(used));
}

}  // namespace detail
}  // namespace OrvexSim

extern "C" {

ORVEXSIM_API int OrvexSim_startTrace(const char* path) {
  if (path == nullptr) return 0;
  OrvexSim::detail::Trace& t = OrvexSim::detail::trace();
  std::lock_guard lock(t.mutex);
  return OrvexSim::detail::open(t, path) ? 1 : 0;
}

ORVEXSIM_API void OrvexSim_stopTrace(void) {
  OrvexSim::detail::Trace& t = OrvexSim::detail::trace();
  std::lock_guard lock(t.mutex);
  OrvexSim::detail::close(t);
}

}  // extern "C"
