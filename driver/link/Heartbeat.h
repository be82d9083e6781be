// Starting the heartbeat thread of an opened controller.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <thread>

namespace Orvex {

// A heartbeat thread: its platform thread, and its id as the thread itself
// reports it (what the platform sees as the sender of its frames).
struct HeartbeatThread {
  pthread_t native;
  std::thread::id id;
};

// Stack of each heartbeat thread. The loop uses 7 to 10 KiB with the
// simulated platform, thread-local storage included (tests/link measures it);
// the rest is margin for the robot's platform library, whose calls cannot be
// measured here. The default (8 MiB) would cost every controller that much
// address space, of a 32-bit process's 3 GB. Sanitizers raise it to their own
// minimum.
constexpr std::size_t kHeartbeatStackBytes = 128 * 1024;

// Starts Orvex::Run(handle, stop, deviceNumber) on a new thread with a stack of
// kHeartbeatStackBytes and returns its thread object once the thread runs. The
// object is kept in a process-wide list and never joined or destroyed: the
// heartbeat runs until the process ends, and the library stays loaded
// (platform/KeepLoaded.h). Throws std::system_error if the thread
// cannot start, std::bad_alloc if its object cannot be made; nothing is kept
// then.
HeartbeatThread* startHeartbeat(long handle, bool stop, int deviceNumber);

}  // namespace Orvex
