/*
 * Holds the one process-wide state and fires requested faults, keeping the idle flag in step.
 */
#include "sim/State.h"

#include <algorithm>
#include <stdexcept>

namespace HalSim::detail {

State& state() {
  static State* const instance = new State;
  return *instance;
}

void throwIfRequested(State& state, Call call) {
  const auto found = std::find(state.pendingThrows.begin(), state.pendingThrows.end(), call);
  if (found == state.pendingThrows.end()) return;
  // Removes one match, so two requests fail two calls; idle is updated before the throw leaves.
  state.pendingThrows.erase(found);
  noteChanges(state);
  throw std::runtime_error("simulated platform fault");
}

void noteChanges(State& state) {
  state.idle.store(!state.recording && state.pendingThrows.empty(), std::memory_order_release);
}

}  // namespace HalSim::detail
