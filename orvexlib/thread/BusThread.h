// The one bus thread of the process and what it shares with the callers'
// threads: the engine and its lock, the wake-up for waits of updates, and
// the thread's start, stop and priority.
//
// Locks: lifecycle() serialises opens, closes and the thread's start and
// stop, and is never taken by the bus thread; engineLock() is held by the
// bus thread during a step (never while it sleeps) and by an open or close
// while it adds or removes a device. Commands and reads take neither.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "orvexlib/bus/Engine.h"
#include "orvexlib/thread/Signal.h"

namespace OrvexLib::BusThread {

std::mutex& lifecycle();
std::mutex& engineLock();
Engine& engine();

// Starts the thread unless it runs; false if it could not start. Call with
// lifecycle() held.
bool start();
// Ends the thread and waits for it, if it runs. Call with lifecycle() held
// and engineLock() free.
void stop();
bool running();

// Makes the thread step now (a device was opened).
void wake();

// Waits of updates: the bus thread notifies it after a step in which a
// reading took a reply, while any waiter counts itself in waiters().
Signal& updates();
std::atomic<int>& waiters();

// Gives the running thread `priority` (0 normal, 1-99 real time); whether
// the system permitted it. Without a thread, true: applied at the start.
// Call with lifecycle() held.
bool applyPriority(int priority);

}  // namespace OrvexLib::BusThread
