// The simulated I2C bus's state (internal to the library), kept apart from the
// CAN state under a mutex of its own.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "standin/control/HalSimI2c.h"
#include "standin/platform/I2cCallbacks.h"
#include "standin/platform/Recording.h"

namespace HalSim::detail {

struct I2cState {
  std::mutex mutex;
  // Notified when a port's transfers are released.
  std::condition_variable released;
  // Per port (0, 1): how long each transfer takes, whether transfers are
  // held, how many are waiting now.
  std::array<std::chrono::microseconds, kI2cPorts> transferTime{};
  std::array<bool, kI2cPorts> held{};
  std::array<std::size_t, kI2cPorts> waiting{};
  bool recording = true;
  bool acknowledged = true;
  std::deque<I2c::Transfer> transfers;
  std::deque<std::int32_t> opened;
  std::deque<std::int32_t> closed;
  std::deque<std::vector<std::uint8_t>> queuedReads;
  int failingWrites = 0;
  int failingReads = 0;
};

// Never destroyed: threads may use the bus until the process ends.
I2cState& i2cState();

}  // namespace HalSim::detail
