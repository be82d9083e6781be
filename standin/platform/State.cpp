/*
 * Owns the simulation's single state and throws the faults queued in it. Matching and removal
 * happen under the mutex, after which two atomic flags are recomputed so that frequent callers can
 * skip the lock.
 */
#include "standin/platform/State.h"

#include <algorithm>
#include <stdexcept>

namespace HalSim::detail {

State& state() {
  static State* const instance = new State;
  return *instance;
}

void throwIfRequested(State& state, Call call, std::optional<std::uint32_t> identifier) {
  const auto found = std::find_if(
      state.pendingThrows.begin(), state.pendingThrows.end(), [&](const PendingFault& fault) {
        // An unset thread or identifier matches any call, but a fault with an identifier never
        // matches a call without one. The first match in queue order wins.
        return fault.call == call &&
               (!fault.thread || *fault.thread == std::this_thread::get_id()) &&
               (!fault.identifier || fault.identifier == identifier);
      });
  if (found == state.pendingThrows.end()) return;
  if (!found->lasting) {
    state.pendingThrows.erase(found);
    noteChanges(state);
  }
  throw std::runtime_error("simulated platform fault");
}

void throwIfRequestedNow(Call call, std::optional<std::uint32_t> identifier) {
  auto& s = state();
  // Only a shortcut: the queue is searched again under the lock.
  if (!s.throwing.load(std::memory_order_acquire)) return;
  std::lock_guard lock(s.mutex);
  throwIfRequested(s, call, identifier);
}

void noteChanges(State& state) {
  state.throwing.store(!state.pendingThrows.empty(), std::memory_order_release);
  state.idle.store(!state.recording && state.pendingThrows.empty() &&
                       state.faults.sendStatuses.empty(),
                   std::memory_order_release);
}

}  // namespace HalSim::detail
