/* The platform library's desktop-simulation interface, what both generations
 * declare alike: the value and buffer callbacks, the CAN registrations, the
 * I2C bus, the Driver Station's enabled state, the input voltage and what the
 * notifiers wait for. An outside library (our
 * simulated devices, simulation/devices/) registers callbacks here to see every CAN
 * frame sent, answer receives and I2C transfers, and follow the enabled
 * state. Every registered callback runs, in registration order, for each
 * event; a Register returns a uid >= 1 (-1 for a NULL callback, 0 on a robot
 * controller, where these are stubs). Included by HalSim2026.h and
 * HalSim2027.h; valid C and C++. */
#pragma once

#include "platform/HalShared.h"
#include "platform/HalValue.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*HAL_NotifyCallback)(const char* name, void* param, const struct HAL_Value* value);
typedef void (*HAL_BufferCallback)(const char* name, void* param, unsigned char* buffer,
                                   unsigned int count);
typedef void (*HAL_ConstBufferCallback)(const char* name, void* param, const unsigned char* buffer,
                                        unsigned int count);

/* Starts the platform; the simulation's data exists only after it. Safe to
 * call again. The usual call is HAL_Initialize(500, 0). */
HAL_Bool HAL_Initialize(int32_t timeout, int32_t mode);

/* I2C, per port (0 or 1). Read callbacks fill the caller's buffer, write
 * callbacks get the bytes sent; neither sees the device address. */
int32_t HALSIM_RegisterI2CInitializedCallback(int32_t index, HAL_NotifyCallback callback,
                                              void* param, HAL_Bool initialNotify);
void HALSIM_CancelI2CInitializedCallback(int32_t index, int32_t uid);
HAL_Bool HALSIM_GetI2CInitialized(int32_t index);
int32_t HALSIM_RegisterI2CReadCallback(int32_t index, HAL_BufferCallback callback, void* param);
void HALSIM_CancelI2CReadCallback(int32_t index, int32_t uid);
int32_t HALSIM_RegisterI2CWriteCallback(int32_t index, HAL_ConstBufferCallback callback,
                                        void* param);
void HALSIM_CancelI2CWriteCallback(int32_t index, int32_t uid);

/* The Driver Station's enabled state, as the simulation GUI or a test sets
 * it. The enabled callbacks run only when the value changes (and once at
 * registration with initialNotify). */
int32_t HALSIM_RegisterDriverStationEnabledCallback(HAL_NotifyCallback callback, void* param,
                                                    HAL_Bool initialNotify);
void HALSIM_CancelDriverStationEnabledCallback(int32_t uid);
HAL_Bool HALSIM_GetDriverStationEnabled(void);
void HALSIM_SetDriverStationEnabled(HAL_Bool enabled);
/* Whether a Driver Station is attached; NotifyNewData attaches it and
 * publishes the flags set, as a Driver Station packet would: the robot
 * program's next refresh sees them. */
HAL_Bool HALSIM_GetDriverStationDsAttached(void);
void HALSIM_SetDriverStationDsAttached(HAL_Bool dsAttached);
void HALSIM_NotifyDriverStationNewData(void);

/* The robot controller's input voltage HAL_GetVinVoltage answers, in volts
 * (12.0 at start), as WPILib's RoboRioSim.setVInVoltage or a test's battery
 * model sets it. */
void HALSIM_SetRoboRioVInVoltage(double vInVoltage);
double HALSIM_GetRoboRioVInVoltage(void);

/* The notifiers (platform/HalSimTiming.h): the earliest alarm armed, on the
 * platform's clock (UINT64_MAX if none), and how many notifiers there are. */
uint64_t HALSIM_GetNextNotifierTimeout(void);
int32_t HALSIM_GetNumNotifiers(void);

#ifdef __cplusplus
}  /* extern "C" */
#endif
