// A fake of the device API's C functions for the layer's tests: devices that
// open at once, readings and health the test sets (values, receive times,
// states), the platform's clock the test moves, and every command recorded.
// The C++ classes of orvex/ run over it unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvex/OrvexLib.h"

namespace fake {

struct Command {
  OrvexLib_Handle handle;
  std::string what;  // "speed", "disable", "reset", "distancePerTick", "close"
  std::int32_t channel;
  double value;
};

struct Device {
  bool quad = false;
  bool open = false;
  OrvexLib_Health health{};
  std::map<std::pair<std::int32_t, std::int32_t>, OrvexLib_Sample> samples;  // (reading, index)
};

inline std::vector<Device> devices;  // handle = index + 1
inline std::vector<Command> commands;
inline std::int64_t nowMicros = 0;

inline void reset() {
  devices.clear();
  commands.clear();
  nowMicros = 0;
}

// A reading's value as the bus thread would have stored it.
inline void setReading(OrvexLib_Handle handle, std::int32_t reading, std::int32_t index, double value,
                       std::int64_t receivedMicros, std::int32_t state = ORVEXLIB_FRESH) {
  OrvexLib_Sample& sample = devices.at(static_cast<std::size_t>(handle - 1)).samples[{reading, index}];
  sample = {value, receivedMicros, state, sample.updates + 1};
}

inline void setHealth(OrvexLib_Handle handle, std::int32_t state) {
  devices.at(static_cast<std::size_t>(handle - 1)).health.state = state;
}

}  // namespace fake
