/* The platform library's SimDevice calls, 2027 generation: the shared calls
 * (platform/SimDeviceShared.h) and the 2027 names of the value directions
 * and of the invalid handle. Valid C and C++. */
#pragma once

#include "platform/SimDeviceShared.h"

#define HAL_INVALID_HANDLE 0

/* Directions, seen from the robot program. */
typedef int32_t HAL_SimValueDirection;
enum { HAL_SIM_VALUE_INPUT = 0, HAL_SIM_VALUE_OUTPUT = 1, HAL_SIM_VALUE_BIDIR = 2 };

#ifdef __cplusplus
/* The directions under names both generations share. */
namespace SimDeviceDirection {
inline constexpr int32_t kInput = HAL_SIM_VALUE_INPUT;  // set by the world, read by the program
inline constexpr int32_t kOutput = HAL_SIM_VALUE_OUTPUT;  // set by the program (or the device)
inline constexpr int32_t kBidir = HAL_SIM_VALUE_BIDIR;
}  // namespace SimDeviceDirection
#endif
