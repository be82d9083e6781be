// The simulated I2C bus's state (internal to the library), kept apart from the
// CAN state under a mutex of its own.
#pragma once

#include <deque>
#include <mutex>

#include "sim/platform/HalSimI2c.h"
#include "sim/platform/Recording.h"

namespace HalSim::detail {

struct I2cState {
  std::mutex mutex;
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
