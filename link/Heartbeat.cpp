#include "link/Heartbeat.h"

#include <atomic>

#include "link/Orvex.h"

namespace Orvex {
namespace {

struct HeartbeatNode {
  std::thread thread;
  HeartbeatNode* next;
};

// Every heartbeat thread object ever started, so that none becomes unreachable.
// A lock-free push keeps creates on several threads from racing.
std::atomic<HeartbeatNode*> heartbeats{nullptr};

}  // namespace

std::thread* startHeartbeat(long handle, bool stop, int deviceNumber) {
  // If the thread does not start, the new-expression frees the node again.
  auto* node = new HeartbeatNode{std::thread(Run, handle, stop, deviceNumber), nullptr};
  node->next = heartbeats.load(std::memory_order_relaxed);
  while (!heartbeats.compare_exchange_weak(node->next, node, std::memory_order_release,
                                           std::memory_order_relaxed)) {
  }
  return &node->thread;
}

}  // namespace Orvex
