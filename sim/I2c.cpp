// The platform's I2C services, simulated: a bus with the Venli board's
// converter on it (see sim/HalSimI2c.h), then the I2C simulation callbacks. The calls are the same in both
// generations of the platform library.
#include <algorithm>

#include "platform/Hal.h"
#include "sim/Export.h"
#include "sim/I2cCallbacks.h"
#include "sim/I2cState.h"
#include "sim/State.h"

using HalSim::detail::I2cState;
using HalSim::detail::i2cState;
using HalSim::I2c::Kind;
using HalSim::I2c::kTransferFailed;

namespace {

// Faults requested with HalSim::throwOnNextCall and its aimed forms, which
// cover the I2C calls too.
void throwIfRequested(HalSim::Call call) {
  auto& s = HalSim::detail::state();
  std::lock_guard lock(s.mutex);
  HalSim::detail::throwIfRequested(s, call);
}

bool reachesBoard(const I2cState& s, std::int32_t port, std::int32_t address) {
  return s.boardPresent && port == HalSim::I2c::kBoardPort && address == HalSim::I2c::kBoardAddress;
}

// Takes one requested failure of a transfer kind, if there is one.
bool takeFailure(int& pending) {
  if (pending == 0) return false;
  --pending;
  return true;
}

void record(I2cState& s, HalSim::I2c::Transfer transfer) {
  if (s.recording) HalSim::detail::keep(s.transfers, std::move(transfer));
}

std::int32_t readBus(I2cState& s, std::int32_t port, std::int32_t address, std::uint8_t* buffer,
                     std::int32_t count) {
  if (count < 1 || buffer == nullptr || takeFailure(s.failingReads)) return kTransferFailed;
  if (!s.queuedReads.empty()) {
    const std::vector<std::uint8_t> bytes = std::move(s.queuedReads.front());
    s.queuedReads.pop_front();
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(count)),
                buffer);
    return count;
  }
  if (!reachesBoard(s, port, address)) return kTransferFailed;
  HalSim::detail::read(s.board, buffer, count);
  return count;
}

std::int32_t writeBus(I2cState& s, std::int32_t port, std::int32_t address,
                      const std::uint8_t* bytes, std::int32_t count) {
  if (count < 0 || (count > 0 && bytes == nullptr) || takeFailure(s.failingWrites) ||
      !reachesBoard(s, port, address)) {
    return kTransferFailed;
  }
  HalSim::detail::write(s.board, bytes, count);
  return count;
}

}  // namespace

HAL_EXPORT void HAL_InitializeI2C(std::int32_t port, std::int32_t* status) {
  throwIfRequested(HalSim::Call::InitializeI2C);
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
  throwIfRequested(HalSim::Call::WriteI2C);
  if (dataToSend != nullptr) HalSim::detail::runI2cWrite(port, dataToSend, sendSize);
  auto& s = i2cState();
  std::lock_guard lock(s.mutex);
  const std::int32_t result = writeBus(s, port, deviceAddress, dataToSend, sendSize);
  if (!s.recording) return result;  // the copy below would allocate for nothing
  std::vector<std::uint8_t> sent;
  if (dataToSend != nullptr && sendSize > 0) sent.assign(dataToSend, dataToSend + sendSize);
  record(s, {Kind::Write, port, deviceAddress, sendSize, std::move(sent), result,
             HalSim::Clock::now(), std::this_thread::get_id()});
  return result;
}

HAL_EXPORT std::int32_t HAL_ReadI2C(std::int32_t port, std::int32_t deviceAddress,
                                    std::uint8_t* buffer, std::int32_t count) {
  throwIfRequested(HalSim::Call::ReadI2C);
  auto& s = i2cState();
  std::unique_lock lock(s.mutex);
  const std::int32_t result = readBus(s, port, deviceAddress, buffer, count);
  if (result >= 0) {
    // The callbacks see what the bus put in the buffer and may change it.
    lock.unlock();
    HalSim::detail::runI2cRead(port, buffer, count);
    lock.lock();
  }
  if (!s.recording) return result;
  std::vector<std::uint8_t> returned;
  if (result >= 0) returned.assign(buffer, buffer + count);
  record(s, {Kind::Read, port, deviceAddress, count, std::move(returned), result,
             HalSim::Clock::now(), std::this_thread::get_id()});
  return result;
}

HAL_EXPORT void HAL_CloseI2C(std::int32_t port) {
  throwIfRequested(HalSim::Call::CloseI2C);
  {
    auto& s = i2cState();
    std::lock_guard lock(s.mutex);
    if (s.recording) HalSim::detail::keep(s.closed, port);
  }
  HalSim::detail::setI2cInitialized(port, false);
}
