/* The waits and events of wpiutil (libwpiutil.so, wpiutil.dll; debug
 * ...d), 2027 generation, which the platform library's notifiers are waited
 * on with (platform/Hal2027.h). WPILib's platform library needs wpiutil, but
 * our libraries link only the platform library: they find these at run time
 * (platform/Waits2027.cpp). The stand-in platform (standin/platform/) defines them
 * itself. Valid C and C++. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* A signal object: a notifier's handle, an event. */
typedef unsigned int WPI_Handle;
/* An event is a signal object too (waited on with the others). */
typedef WPI_Handle WPI_EventHandle;

/* Blocks until the object is signalled: non-zero then, 0 once it was
 * destroyed. Returning with the signal of an object that resets itself (a
 * notifier, an event not made manual_reset) consumes it. */
int WPI_WaitForObject(WPI_Handle handle);
/* As WPI_WaitForObject for at most `timeout` real seconds (never the
 * simulated clock's); *timed_out non-zero when the time ran out. */
int WPI_WaitForObjectTimeout(WPI_Handle handle, double timeout, int* timed_out);

/* Blocks until one or more of the objects are signalled or destroyed; writes
 * them to `signaled` (room for handles_count), a destroyed one with bit 31
 * set, and returns how many. */
int WPI_WaitForObjects(const WPI_Handle* handles, int handles_count, WPI_Handle* signaled);
int WPI_WaitForObjectsTimeout(const WPI_Handle* handles, int handles_count, WPI_Handle* signaled,
                              double timeout, int* timed_out);

/* An event: manual_reset non-zero stays signalled until reset, otherwise a
 * wait that returns with it resets it; initial_state non-zero starts it
 * signalled. */
WPI_EventHandle WPI_MakeEvent(int manual_reset, int initial_state);
/* Signals the event, waking its waiters. */
void WPI_SetEvent(WPI_EventHandle handle);

#ifdef __cplusplus
}  /* extern "C" */
#endif
