/* The platform library's SimDevice calls, the same in both generations: a
 * library names a device and its values, which WPILib's simulation GUI shows
 * in its "Other Devices" window (Output values read-only, Input and Bidir
 * ones editable) and which a test finds by name through the simulation side
 * (platform/HalSimDeviceData.h). The direction constants differ per
 * generation (platform/SimDevice2026.h, SimDevice2027.h).
 *
 * On the desktop every call is live. On a robot controller they are stubs:
 * every create returns 0, free, set and reset do nothing, the name is "" and
 * a get sets only value->type (to HAL_UNASSIGNED). Valid C and C++. */
#pragma once

#include "platform/HalShared.h"
#include "platform/HalValue.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef HAL_Handle HAL_SimDeviceHandle;
typedef HAL_Handle HAL_SimValueHandle;

/* Makes a device named `name`, which must be unique ("Type:Name[index]" by
 * convention). 0 when the name is taken, too many devices exist, its prefix
 * is disabled (HALSIM_SetSimDeviceEnabled) or not in simulation. Starts the
 * platform if it has not been. */
HAL_SimDeviceHandle HAL_CreateSimDevice(const char* name);

/* Destroys the device with all its values (and their callbacks); its name may
 * be used again. */
void HAL_FreeSimDevice(HAL_SimDeviceHandle handle);

/* The device's name; NULL on the desktop for a handle that is not a device. */
const char* HAL_GetSimDeviceName(HAL_SimDeviceHandle handle);

/* Adds a value `name` (unique on the device) of initialValue's type, with the
 * direction seen from the robot program (input, output, bidirectional). 0 for
 * a taken name, a device that is not one, or not in simulation. */
HAL_SimValueHandle HAL_CreateSimValue(HAL_SimDeviceHandle device, const char* name,
                                      int32_t direction, const struct HAL_Value* initialValue);

/* An enum value: its selection is an index 0 to numOptions - 1 into
 * `options` (copied); the EnumDouble form keeps one double per option. */
HAL_SimValueHandle HAL_CreateSimValueEnum(HAL_SimDeviceHandle device, const char* name,
                                          int32_t direction, int32_t numOptions,
                                          const char** options, int32_t initialValue);
HAL_SimValueHandle HAL_CreateSimValueEnumDouble(HAL_SimDeviceHandle device, const char* name,
                                                int32_t direction, int32_t numOptions,
                                                const char** options, const double* optionValues,
                                                int32_t initialValue);

/* Copies the value out; an unknown handle gives type HAL_UNASSIGNED, data 0. */
void HAL_GetSimValue(HAL_SimValueHandle handle, struct HAL_Value* value);

/* Overwrites the value and runs its change callbacks, even when it is
 * unchanged. Neither direction nor type is checked: anyone may set any value,
 * and a value of another type replaces the type. */
void HAL_SetSimValue(HAL_SimValueHandle handle, const struct HAL_Value* value);

/* Zeroes an int, long or double value (others are left alone): its reset
 * callbacks see the old value, then its change callbacks the zero. */
void HAL_ResetSimValue(HAL_SimValueHandle handle);

#ifdef __cplusplus
}  /* extern "C" */
#endif
