// The controls and records of the project's stand-ins for WPILib's C++
// classes (never shipped): what a test sets (the clock, the battery, whether
// the robot is enabled) and what the stand-ins saw (the driver station's
// errors, the registry's names, the alerts, the log's entries and appends). WPILib itself
// has none of this; the layer never includes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin {

struct Append {
  std::string entry;
  std::string type;
  double value;
  std::int64_t timestamp;
};

inline std::uint64_t timeMicros = 0;
inline double batteryVolts = 12.0;
inline bool robotEnabled = true;
inline std::vector<std::string> errors;
inline std::map<const void*, std::string> registry;
inline std::vector<void*> alerts;  // every alert alive, in the order made
inline std::map<std::string, std::string> entries;  // name -> type
inline std::vector<Append> appends;

inline void reset() {
  timeMicros = 0;
  batteryVolts = 12.0;
  robotEnabled = true;
  errors.clear();
  registry.clear();
  entries.clear();
  appends.clear();
}

}  // namespace standin
