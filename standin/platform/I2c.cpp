// The platform's I2C services, simulated as WPILib's desktop platform does
// them (transfers run the port's simulation callbacks and return 0), with the
// test controls of standin/control/HalSimI2c.h before them. The calls are the same in
// both generations of the platform library.
#include <algorithm>

#include "platform/Hal.h"
#include "standin/control/Export.h"
#include "standin/platform/I2cCallbacks.h"
#include "standin/platform/I2cState.h"
#include "standin/platform/State.h"

using HalSim::detail::I2cState;
using HalSim::detail::i2cState;
using HalSim::I2c::Kind;
using HalSim::I2c::kTransferFailed;

namespace {

// A slow or held port's transfer waits here, on a condition rather than in
// nanosleep, which tests watch as the driver's pauses.
void takeTransferTime(I2cState& s, std::unique_lock<std::mutex>& lock, std::int32_t port) {
  if (!HalSim::detail::isI2cPort(port)) return;
  const auto index = static_cast<std::size_t>(port);
  if (!s.held[index] && s.transferTime[index].count() == 0) return;
  const auto until = std::chrono::steady_clock::now() + s.transferTime[index];
  ++s.waiting[index];
  while (s.held[index] || std::chrono::steady_clock::now() < until) {
    if (s.held[index]) {
      s.released.wait(lock);
    } else {
      s.released.wait_until(lock, until);
    }
  }
  --s.waiting[index];
}

// Takes one requested failure of a transfer kind, if there is one.
bool takeFailure(int& pending) {
  if (pending == 0) return false;
  --pending;
  return true;
}

// Whether a transfer with valid arguments reaches the port's devices: on a
// port the platform has, acknowledged, and not one chosen to fail.
bool passes(I2cState& s, std::int32_t port, int& pendingFailures) {
  return HalSim::detail::isI2cPort(port) && s.acknowledged && !takeFailure(pendingFailures);
}

// Copies the oldest queued read into the buffer; false when none is queued.
bool takeQueuedRead(I2cState& s, std::uint8_t* buffer, std::int32_t count) {
  if (s.queuedReads.empty()) return false;
  const std::vector<std::uint8_t> bytes = std::move(s.queuedReads.front());
  s.queuedReads.pop_front();
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(count)),
              buffer);
  return true;
}

// Records a transfer of `count` bytes at `bytes` (none for a failed read).
void record(I2cState& s, Kind kind, std::int32_t port, std::int32_t address,
            const std::uint8_t* bytes, std::int32_t count, std::int32_t result) {
  // Checked first: the copy below would allocate for nothing.
  if (!s.recording) return;
  std::vector<std::uint8_t> seen;
  if (bytes != nullptr && count > 0) seen.assign(bytes, bytes + count);
  HalSim::detail::keep(s.transfers, {kind, port, address, count, std::move(seen), result,
                                     HalSim::Clock::now(), std::this_thread::get_id()});
}

}  // namespace

HAL_EXPORT void HAL_InitializeI2C(std::int32_t port, std::int32_t* status) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::InitializeI2C);
  {
    auto& s = i2cState();
    std::lock_guard lock(s.mutex);
    if (s.recording) HalSim::detail::keep(s.opened, port);
  }
  HalSim::detail::setI2cInitialized(port, true);
  *status = 0;
}

HAL_EXPORT std::int32_t HAL_WriteI2C(std::int32_t port, std::int32_t deviceAddress,
                                     const std::uint8_t* dataToSend, std::int32_t sendSize) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::WriteI2C);
  auto& s = i2cState();
  std::unique_lock lock(s.mutex);
  takeTransferTime(s, lock, port);
  const bool valid = sendSize >= 0 && (sendSize == 0 || dataToSend != nullptr);
  const bool done = valid && passes(s, port, s.failingWrites);
  if (done) {
    lock.unlock();
    HalSim::detail::runI2cWrite(port, dataToSend, sendSize);
    lock.lock();
  }
  const std::int32_t result = done ? 0 : kTransferFailed;
  record(s, Kind::Write, port, deviceAddress, dataToSend, sendSize, result);
  return result;
}

HAL_EXPORT std::int32_t HAL_ReadI2C(std::int32_t port, std::int32_t deviceAddress,
                                    std::uint8_t* buffer, std::int32_t count) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::ReadI2C);
  auto& s = i2cState();
  std::unique_lock lock(s.mutex);
  takeTransferTime(s, lock, port);
  const bool valid = count >= 1 && buffer != nullptr;
  const bool done = valid && passes(s, port, s.failingReads);
  if (done && !takeQueuedRead(s, buffer, count)) {
    // The callbacks fill the buffer; what they leave is what the caller reads.
    lock.unlock();
    HalSim::detail::runI2cRead(port, buffer, count);
    lock.lock();
  }
  const std::int32_t result = done ? 0 : kTransferFailed;
  record(s, Kind::Read, port, deviceAddress, done ? buffer : nullptr, count, result);
  return result;
}

HAL_EXPORT void HAL_CloseI2C(std::int32_t port) {
  HalSim::detail::throwIfRequestedNow(HalSim::Call::CloseI2C);
  {
    auto& s = i2cState();
    std::lock_guard lock(s.mutex);
    if (s.recording) HalSim::detail::keep(s.closed, port);
  }
  HalSim::detail::setI2cInitialized(port, false);
}
