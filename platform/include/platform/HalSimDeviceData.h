/* The platform library's desktop-simulation side of the SimDevices, the same
 * in both generations: what WPILib's simulation GUI, its WebSocket bridge and
 * a team's tests (SimDeviceSim) use to find a device and its values by name,
 * read and set them (with the calls of platform/SimDeviceShared.h on the
 * handles found) and be told of changes.
 *
 * Callbacks: a Register returns a uid >= 1, -1 for a NULL callback or a
 * handle that is not a device or value; a Cancel ignores uid <= 0. Created,
 * freed, changed and reset callbacks run in the thread that made the change,
 * with the platform's lock released, so they may call the platform; the
 * enumerations and the initial replays of value-created and value-changed
 * registrations run with it held. On a robot controller every call is a stub
 * that returns 0 (or does nothing). Valid C and C++. */
#pragma once

#include "platform/SimDeviceShared.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*HALSIM_SimDeviceCallback)(const char* name, void* param,
                                         HAL_SimDeviceHandle handle);
/* name is the value's; direction as it was created. */
typedef void (*HALSIM_SimValueCallback)(const char* name, void* param, HAL_SimValueHandle handle,
                                        int32_t direction, const struct HAL_Value* value);

/* Allows or refuses the creation of devices whose names start with `prefix`
 * from now on (the longest prefix set wins; all are allowed at start).
 * Existing devices stay. */
void HALSIM_SetSimDeviceEnabled(const char* prefix, HAL_Bool enabled);
HAL_Bool HALSIM_IsSimDeviceEnabled(const char* name);

/* Told of each device made (or freed) whose name starts with `prefix` ("" for
 * all); initialNotify also tells of the devices there now (created only). */
int32_t HALSIM_RegisterSimDeviceCreatedCallback(const char* prefix, void* param,
                                                HALSIM_SimDeviceCallback callback,
                                                HAL_Bool initialNotify);
void HALSIM_CancelSimDeviceCreatedCallback(int32_t uid);
int32_t HALSIM_RegisterSimDeviceFreedCallback(const char* prefix, void* param,
                                              HALSIM_SimDeviceCallback callback,
                                              HAL_Bool initialNotify);
void HALSIM_CancelSimDeviceFreedCallback(int32_t uid);

/* The device of exactly that full name (prefix included); 0 if none. */
HAL_SimDeviceHandle HALSIM_GetSimDeviceHandle(const char* name);
const char* HALSIM_GetSimDeviceName(HAL_SimDeviceHandle handle);
/* The device a value belongs to. */
HAL_SimDeviceHandle HALSIM_GetSimValueDeviceHandle(HAL_SimValueHandle handle);
/* Calls `callback` for each device whose name starts with `prefix`. */
void HALSIM_EnumerateSimDevices(const char* prefix, void* param, HALSIM_SimDeviceCallback callback);

/* Told of each value made on `device`; initialNotify also of those there now. */
int32_t HALSIM_RegisterSimValueCreatedCallback(HAL_SimDeviceHandle device, void* param,
                                               HALSIM_SimValueCallback callback,
                                               HAL_Bool initialNotify);
void HALSIM_CancelSimValueCreatedCallback(int32_t uid);
/* Told of every set and reset of the value; initialNotify also gives the value
 * now. */
int32_t HALSIM_RegisterSimValueChangedCallback(HAL_SimValueHandle handle, void* param,
                                               HALSIM_SimValueCallback callback,
                                               HAL_Bool initialNotify);
void HALSIM_CancelSimValueChangedCallback(int32_t uid);
/* Told of every reset, with the value before it. */
int32_t HALSIM_RegisterSimValueResetCallback(HAL_SimValueHandle handle, void* param,
                                             HALSIM_SimValueCallback callback,
                                             HAL_Bool initialNotify);
void HALSIM_CancelSimValueResetCallback(int32_t uid);

/* The value `name` of the device; 0 if none. */
HAL_SimValueHandle HALSIM_GetSimValueHandle(HAL_SimDeviceHandle device, const char* name);
/* Calls `callback` for each value of the device, in the order they were made. */
void HALSIM_EnumerateSimValues(HAL_SimDeviceHandle device, void* param,
                               HALSIM_SimValueCallback callback);
/* An enum value's option strings, and its option doubles (count 0 if none). */
const char** HALSIM_GetSimValueEnumOptions(HAL_SimValueHandle handle, int32_t* numOptions);
const double* HALSIM_GetSimValueEnumDoubleValues(HAL_SimValueHandle handle, int32_t* numOptions);

/* Drops every device, the prefix table and the device created and freed
 * callbacks, without telling the freed callbacks. */
void HALSIM_ResetSimDeviceData(void);

#ifdef __cplusplus
}  /* extern "C" */
#endif
