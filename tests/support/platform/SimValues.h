// Making, finding and reading SimDevice values as a team's test does through
// the platform's simulation side (WPILib's SimDeviceSim): by the device's full
// name and the value's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/HalSimDeviceData.h"
#include "platform/SimDevice.h"

namespace TestSimValues {

inline HAL_Value doubleValue(double value) {
  HAL_Value made{};
  made.type = HAL_DOUBLE;
  made.data.v_double = value;
  return made;
}

inline HAL_Value intValue(std::int32_t value) {
  HAL_Value made{};
  made.type = HAL_INT;
  made.data.v_int = value;
  return made;
}

inline HAL_Value longValue(std::int64_t value) {
  HAL_Value made{};
  made.type = HAL_LONG;
  made.data.v_long = value;
  return made;
}

inline HAL_Value booleanValue(bool value) {
  HAL_Value made{};
  made.type = HAL_BOOLEAN;
  made.data.v_boolean = value ? 1 : 0;
  return made;
}

// The value `value` of the device `device` (full names), 0 if either is missing.
inline HAL_SimValueHandle find(const std::string& device, const std::string& value) {
  const HAL_SimDeviceHandle found = HALSIM_GetSimDeviceHandle(device.c_str());
  return found == 0 ? 0 : HALSIM_GetSimValueHandle(found, value.c_str());
}

inline HAL_Value read(HAL_SimValueHandle handle) {
  HAL_Value value{};
  HAL_GetSimValue(handle, &value);
  return value;
}

// The value as a number, whatever its type; nothing where it is not there.
inline std::optional<double> number(const std::string& device, const std::string& value) {
  const HAL_Value found = read(find(device, value));
  switch (found.type) {
    case HAL_DOUBLE: return found.data.v_double;
    case HAL_INT: return found.data.v_int;
    case HAL_LONG: return static_cast<double>(found.data.v_long);
    case HAL_BOOLEAN: return found.data.v_boolean;
    case HAL_ENUM: return found.data.v_enum;
    case HAL_UNASSIGNED:
    default: return std::nullopt;
  }
}

// Sets the value, as the simulation GUI does when a value is edited.
inline void edit(const std::string& device, const std::string& value, const HAL_Value& now) {
  HAL_SetSimValue(find(device, value), &now);
}

}  // namespace TestSimValues
