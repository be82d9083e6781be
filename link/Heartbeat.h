// Starting the heartbeat thread of an opened controller.
#pragma once

#include <thread>

namespace Orvex {

// Starts Orvex::Run(handle, stop, deviceNumber) on a new thread and returns its
// thread object. The object is kept in a process-wide list and never joined or
// destroyed: the heartbeat runs until the process ends. Throws what starting a
// thread throws (std::system_error, std::bad_alloc); nothing is kept then.
std::thread* startHeartbeat(long handle, bool stop, int deviceNumber);

}  // namespace Orvex
