// The simulated platform's shared state (internal to the library).
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "sim/HalSim.h"

namespace HalSim::detail {

struct State {
  std::mutex mutex;
  bool recording = true;
  std::vector<SentFrame> sent;
  std::map<std::uint32_t, std::deque<Reply>> replies;
  std::map<std::pair<std::int32_t, std::int32_t>, Bytes> latest;
  std::vector<LatestRead> latestReads;
  SystemActive systemActive = SystemActive::Inactive;
  std::int32_t nextHandle = 1;
  std::vector<Open> opens;
  std::vector<std::int32_t> releases;
  std::vector<Call> pendingThrows;
  // Neither recording nor a pending fault: a send need not take the lock.
  // Kept by noteChanges() under the lock.
  std::atomic<bool> idle{false};
};

// Never destroyed: threads call into the platform until the process ends.
State& state();

// Throws std::runtime_error if a throw was requested for `call`. Call with the
// state's mutex held.
void throwIfRequested(State& state, Call call);

// Updates state.idle after recording or the pending faults changed. Call with
// the state's mutex held.
void noteChanges(State& state);

}  // namespace HalSim::detail
