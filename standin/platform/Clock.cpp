#include "standin/platform/Clock.h"

#include <mutex>

namespace HalSim::detail {
namespace {

using Micros = std::chrono::microseconds;

struct ClockState {
  std::mutex mutex;
  bool paused = false;
  RealTime pausedAt{};
  // The steps, less the real time of the start (the time of loading, until
  // a restart).
  Micros offset = -std::chrono::duration_cast<Micros>(
      std::chrono::steady_clock::now().time_since_epoch());
};

// Never destroyed: threads read the clock until the process ends.
ClockState& clock() {
  static auto* const instance = new ClockState;
  return *instance;
}

// Under the clock's lock.
Micros readNow(const ClockState& c) {
  const RealTime real = c.paused ? c.pausedAt : std::chrono::steady_clock::now();
  return std::chrono::duration_cast<Micros>(real.time_since_epoch()) + c.offset;
}

std::uint64_t asMicros(Micros time) {
  // Never before the start: a restart is the clock's 0.
  return time.count() < 0 ? 0 : static_cast<std::uint64_t>(time.count());
}

}  // namespace

std::uint64_t platformMicros() {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  return asMicros(readNow(c));
}

bool clockPaused() {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  return c.paused;
}

void pauseClock() {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  if (c.paused) return;
  c.pausedAt = std::chrono::steady_clock::now();
  c.paused = true;
}

void resumeClock() {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  if (!c.paused) return;
  // What the pause froze stays the time now: the real time it lasted is not
  // the platform's.
  c.offset -= std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - c.pausedAt);
  c.paused = false;
}

void advanceClock(std::uint64_t micros) {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  c.offset += Micros(static_cast<Micros::rep>(micros));
}

void restartClock() {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  c.offset -= readNow(c);
}

std::optional<RealTime> realTimeAt(std::uint64_t micros) {
  auto& c = clock();
  std::lock_guard lock(c.mutex);
  if (c.paused) return std::nullopt;
  const auto now = std::chrono::steady_clock::now();
  const Micros platformNow =
      std::chrono::duration_cast<Micros>(now.time_since_epoch()) + c.offset;
  const Micros ahead = Micros(static_cast<Micros::rep>(micros)) - platformNow;
  return ahead.count() <= 0 ? now : now + ahead;
}

}  // namespace HalSim::detail
