/* The platform library's SimDevice calls, 2026 generation: the shared calls
 * (platform/SimDeviceShared.h) and the 2026 names of the value directions
 * and of the invalid handle. Valid C and C++. */
#pragma once

#include "platform/SimDeviceShared.h"

#define HAL_kInvalidHandle 0

/* Directions, seen from the robot program. */
typedef int32_t HAL_SimValueDirection;
enum { HAL_SimValueInput = 0, HAL_SimValueOutput = 1, HAL_SimValueBidir = 2 };

#ifdef __cplusplus
/* The directions under names both generations share. */
namespace SimDeviceDirection {
inline constexpr int32_t kInput = HAL_SimValueInput;  // set by the world, read by the program
inline constexpr int32_t kOutput = HAL_SimValueOutput;  // set by the program (or the device)
inline constexpr int32_t kBidir = HAL_SimValueBidir;
}  // namespace SimDeviceDirection
#endif
