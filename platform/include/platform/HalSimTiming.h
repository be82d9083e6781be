/* The platform library's desktop-simulation timing, the same calls in both
 * generations; on a robot controller stubs that do nothing (IsTimingPaused
 * answers 0). WPILib's 2026 header declares them for C++ only (HalSim2026.h
 * includes this only there); 2027's for C and C++.
 *
 * The clock behind HAL_GetFPGATime (2026) and HAL_GetMonotonicTime (2027),
 * in microseconds, is the real time (or, paused, the time of the pause) plus
 * every step, less the time of the last restart (the first HAL_Initialize
 * restarts it). Paused, it reads a frozen value, and after a step exactly the
 * step more; resuming goes on from there without a jump.
 *
 * A step runs the notifiers it passes, as WPILib's simulation does for robot
 * programs' loops: it first waits until every notifier's thread is done with
 * its last ring (2026: every active notifier's thread inside its wait; 2027:
 * every ring acknowledged), then moves the clock alarm by alarm, each woken
 * thread seeing the clock at its alarm's time, and waits for it to be done
 * again before moving on. A thread that sleeps by other means runs on real
 * time, neither woken nor waited for. */
#pragma once

#include "platform/HalShared.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The clock back to 0. */
void HALSIM_RestartTiming(void);
/* Freezes the clock; wakes no waiter. */
void HALSIM_PauseTiming(void);
/* The clock runs on from its frozen value; every waiter reads it anew. */
void HALSIM_ResumeTiming(void);
HAL_Bool HALSIM_IsTimingPaused(void);
/* Moves the clock delta us forward, running the notifiers it passes, and
 * returns once their threads are done; delta 0 only waits for them. */
void HALSIM_StepTiming(uint64_t delta);
/* Moves the clock delta us forward, rings what came due and returns at once. */
void HALSIM_StepTimingAsync(uint64_t delta);

#ifdef __cplusplus
}  /* extern "C" */
#endif
