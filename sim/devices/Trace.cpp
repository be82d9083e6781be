#include "sim/devices/Trace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "sim/devices/OrvexSim.h"

namespace OrvexSim {
namespace detail {
namespace {

constexpr const char* kEnvironmentVariable = "ORVEX_SIM_CAN_TRACE";

struct Trace {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::atomic<bool> active{false};  // file != nullptr, readable without the lock
  // Steady time is turned into wall-clock time by the offset at the start.
  Clock::time_point steadyStart{};
  std::chrono::system_clock::time_point wallStart{};
};

bool open(Trace& trace, const char* path) {
  if (trace.file != nullptr) std::fclose(trace.file);
  // Binary, so that lines end in a bare newline on Windows too, as candump writes.
  trace.file = std::fopen(path, "wb");
  // Unbuffered, so that each line reaches the file in one write: the exit of
  // the process flushes buffers without their locks while a device thread may
  // still be writing into one, which could cut or repeat part of a line.
  if (trace.file != nullptr) std::setvbuf(trace.file, nullptr, _IONBF, 0);
  trace.steadyStart = Clock::now();
  trace.wallStart = std::chrono::system_clock::now();
  trace.active.store(trace.file != nullptr, std::memory_order_release);
  return trace.file != nullptr;
}

// Never destroyed: detached threads may pass frames while the process exits.
Trace& trace() {
  static Trace* const instance = [] {
    auto* created = new Trace;
    const char* path = std::getenv(kEnvironmentVariable);
    if (path != nullptr && *path != '\0') open(*created, path);
    return created;
  }();
  return *instance;
}

}  // namespace

bool tracing() { return trace().active.load(std::memory_order_acquire); }

void traceFrame(std::uint32_t identifier, const std::uint8_t* data, std::size_t length,
                Clock::time_point when) {
  Trace& t = trace();
  std::lock_guard lock(t.mutex);
  if (t.file == nullptr) return;
  const auto wall = t.wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      when - t.steadyStart);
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
  std::fwrite(line, 1, static_cast<std::size_t>(used), t.file);
}

}  // namespace detail

bool startTrace(const std::string& path) {
  detail::Trace& t = detail::trace();
  std::lock_guard lock(t.mutex);
  return detail::open(t, path.c_str());
}

void stopTrace() {
  detail::Trace& t = detail::trace();
  std::lock_guard lock(t.mutex);
  if (t.file != nullptr) std::fclose(t.file);
  t.file = nullptr;
  t.active.store(false, std::memory_order_release);
}

}  // namespace OrvexSim
