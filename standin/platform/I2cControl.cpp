// The test-facing control interface of the simulated I2C bus.
#include "standin/platform/I2cCallbacks.h"
#include "standin/platform/I2cState.h"

namespace HalSim::I2c {

using detail::i2cState;

// The copy is made under the lock, so transfers recorded later do not change the caller's list.
std::vector<Transfer> transfers() {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  return detail::copyOf(s.transfers);
}

void clearTransfers() {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.transfers.clear();
}

std::vector<std::int32_t> openedPorts() {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  return detail::copyOf(s.opened);
}

std::vector<std::int32_t> closedPorts() {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  return detail::copyOf(s.closed);
}

void queueRead(const std::vector<std::uint8_t>& bytes) {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  // One entry answers one read whole: after {1, 2, 3}, a read of 2 bytes gets 1 and 2 and the 3 is
  // dropped, while a read of 5 leaves its last two bytes untouched.
  s.queuedReads.push_back(bytes);
}

void failNext(Kind kind) {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  // Requests add up, and a transfer that fails for bad arguments or a missing acknowledgement uses
  // none up.
  ++(kind == Kind::Write ? s.failingWrites : s.failingReads);
}

void setAcknowledged(bool acknowledged) {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.acknowledged = acknowledged;
}

void setTransferTime(std::int32_t port, std::chrono::microseconds time) {
  if (!detail::isI2cPort(port)) return;
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  // A transfer already waiting keeps the deadline it worked out at its start.
  s.transferTime[static_cast<std::size_t>(port)] = time;
}

void holdTransfers(std::int32_t port) {
  if (!detail::isI2cPort(port)) return;
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.held[static_cast<std::size_t>(port)] = true;
}

void releaseTransfers(std::int32_t port) {
  if (!detail::isI2cPort(port)) return;
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.held[static_cast<std::size_t>(port)] = false;
  // Both ports share this condition, so all waiters wake and each checks its own port's flag
  // again.
  s.released.notify_all();
}

std::size_t waitingTransfers(std::int32_t port) {
  if (!detail::isI2cPort(port)) return 0;
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  return s.waiting[static_cast<std::size_t>(port)];
}

void setRecording(bool on) {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.recording = on;
}

void reset() {
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  s.recording = true;
  s.acknowledged = true;
  s.transfers.clear();
  s.opened.clear();
  s.closed.clear();
  s.queuedReads.clear();
  s.failingWrites = 0;
  s.failingReads = 0;
  s.transferTime = {};
  s.held = {};
  // The waiting counts are left alone: each woken transfer lowers its own, and zeroing them first
  // would wrap the unsigned count.
  s.released.notify_all();
}

}  // namespace HalSim::I2c
