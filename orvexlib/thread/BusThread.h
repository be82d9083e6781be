// The library's two threads and what they share with the callers' threads:
// the bus thread (every open controller: heartbeats, polls) and the board
// thread (every open board: conversions), each with its engine and its
// lock; the wake-up for waits of updates; their start, stop and priority.
//
// Locks: lifecycle() serialises opens, closes and the threads' start and
// stop, and is never taken by either thread; engineLock() is held by the
// bus thread during a step, never while it sleeps, and by an open or close
// while it adds or removes a controller. The board engine takes its boards
// without a lock its thread holds during a transfer (BoardEngine.h).
// Commands and reads take none.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "orvexlib/board/BoardEngine.h"
#include "orvexlib/bus/Engine.h"
#include "orvexlib/thread/Signal.h"

namespace OrvexLib::BusThread {

std::mutex& lifecycle();
std::mutex& engineLock();
Engine& engine();
BoardEngine& boards();

// What starting a thread gave.
enum class Started { Running, NoThread, PriorityRefused, Forked };

// Starts the bus (board) thread unless it runs; the platform's status of
// its notifier, where that is what failed, in `status`. Call with
// lifecycle() held.
Started startBus(std::int32_t& status);
Started startBoards(std::int32_t& status);
// Ends the thread and waits for it, if it runs. Call with lifecycle() held
// and its engine's lock free.
void stopBus();
void stopBoards();

// Makes the thread step now (a device was opened).
void wakeBus();
void wakeBoards();

// Whether this process is a fork of one whose library threads ran: the
// threads (the library's and the platform's) stayed in the parent.
bool forked();

// Waits of updates: the threads notify it after a step in which a reading
// took a reply, while any waiter counts itself in waiters().
Signal& updates();
std::atomic<int>& waiters();

// Gives the running bus thread `priority` (0 normal, 1-99 real time), or
// tries it on a thread of its own when none runs; whether the system
// permitted it. Call with lifecycle() held.
bool applyPriority(int priority);

}  // namespace OrvexLib::BusThread
