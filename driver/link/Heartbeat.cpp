#include "driver/link/Heartbeat.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <system_error>

#include "driver/link/Orvex.h"
#include "platform/KeepLoaded.h"
#include "platform/ThreadStack.h"

namespace Orvex {
namespace {

struct HeartbeatNode {
  HeartbeatThread thread;
  long handle;
  bool stop;
  int deviceNumber;
  // Set by the thread once it runs. A mutex and condition variable, not an
  // atomic wait: the C++ library of the Windows cross build can miss an atomic
  // wait's wake-up.
  std::mutex mutex;
  std::condition_variable began;
  bool running = false;
  HeartbeatNode* next = nullptr;
};

// Every heartbeat thread object ever started, so that none becomes unreachable.
// A lock-free push keeps creates on several threads from racing.
std::atomic<HeartbeatNode*> heartbeats{nullptr};

void* runHeartbeat(void* argument) {
  auto* node = static_cast<HeartbeatNode*>(argument);
  node->thread.id = std::this_thread::get_id();
  {
    std::lock_guard lock(node->mutex);
    node->running = true;
  }
  node->began.notify_one();
  Run(node->handle, node->stop, node->deviceNumber);
  return nullptr;
}

// Starts the thread with the heartbeat's stack size; an error number or 0.
int startThread(HeartbeatNode& node) {
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error != 0) return error;
  error = pthread_attr_setstacksize(&attributes, Platform::threadStackBytes(kHeartbeatStackBytes));
  if (error == 0) error = pthread_create(&node.thread.native, &attributes, runHeartbeat, &node);
  pthread_attr_destroy(&attributes);
  return error;
}

}  // namespace

HeartbeatThread* startHeartbeat(long handle, bool stop, int deviceNumber) {
  // The thread runs the library's code until the process ends: from now on
  // the library stays loaded, whatever handle to it is closed.
  Platform::keepLoaded();
  auto node = std::make_unique<HeartbeatNode>();
  node->handle = handle;
  node->stop = stop;
  node->deviceNumber = deviceNumber;
  if (const int error = startThread(*node); error != 0) {
    throw std::system_error(error, std::generic_category(), "heartbeat thread");
  }
  // The thread owns the node from now on; its id is set once it runs.
  HeartbeatNode* started = node.release();
  {
    std::unique_lock lock(started->mutex);
    started->began.wait(lock, [started] { return started->running; });
  }
  started->next = heartbeats.load(std::memory_order_relaxed);
  while (!heartbeats.compare_exchange_weak(started->next, started, std::memory_order_release,
                                           std::memory_order_relaxed)) {
  }
  return &started->thread;
}

}  // namespace Orvex
