// The simulated platform's shared state (internal to the library).
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "standin/control/HalSim.h"
#include "standin/platform/Recording.h"

namespace HalSim::detail {

// A fault waiting for its call, possibly only from one thread or about one
// identifier; a lasting one is taken by every such call until stopped.
struct PendingFault {
  Call call;
  std::optional<std::thread::id> thread;
  std::optional<std::uint32_t> identifier;
  bool lasting = false;
};

// A fault of HalSimFaults.h for the identifiers that match it.
template <typename Value>
struct FaultRule {
  std::uint32_t identifier;
  std::uint32_t mask;
  Value value;
};

// The faults of HalSimFaults.h (standin/platform/Faults.cpp).
struct CanFaults {
  std::vector<FaultRule<std::int32_t>> sendStatuses;
  std::int32_t openStatus = 0;
  std::vector<FaultRule<std::int32_t>> receiveStatuses;
  std::vector<FaultRule<std::uint8_t>> receiveLengths;
  std::vector<FaultRule<std::uint32_t>> receiveIdentifiers;
};

// The Driver Station state as a packet carries it and as a refresh publishes
// it (standin/platform/SystemState.cpp).
struct DriverStationState {
  bool enabled = false;
  bool attached = false;
};

struct State {
  std::mutex mutex;
  bool recording = true;
  std::deque<SentFrame> sent;
  std::map<std::uint32_t, std::deque<Reply>> replies;
  std::map<std::pair<std::int32_t, std::int32_t>, Bytes> latest;
  std::deque<LatestRead> latestReads;
  // The Driver Station's enabled flag, or the stand-in's alternating test mode.
  SystemActive systemActive = SystemActive::Inactive;
  bool dsAttached = false;
  DriverStationState packet;     // what the last packet (NotifyNewData) carried
  bool packetUnread = false;     // a packet came since the last refresh
  DriverStationState published;  // what the last refresh took from it
  std::int32_t nextHandle = 1;
  std::map<std::int32_t, Open> handles;  // the devices open now
  std::deque<Open> opens;
  std::deque<std::int32_t> releases;
  std::vector<PendingFault> pendingThrows;
  CanFaults faults;
  // Neither recording nor a pending throw nor a send fault: a send need not
  // take the lock. Kept by noteChanges() under the lock.
  std::atomic<bool> idle{false};
  // A throw is pending: calls that are made often (the clock) need not take
  // the lock otherwise. Kept by noteChanges() under the lock.
  std::atomic<bool> throwing{false};
};

// Never destroyed: threads call into the platform until the process ends.
State& state();

// Throws std::runtime_error if a throw was requested for `call` made now by
// this thread, about `identifier` if the call carries one. Call with the
// state's mutex held.
void throwIfRequested(State& state, Call call,
                      std::optional<std::uint32_t> identifier = std::nullopt);

// As throwIfRequested, taking the state's mutex itself (only while a throw is
// pending).
void throwIfRequestedNow(Call call, std::optional<std::uint32_t> identifier = std::nullopt);

// Updates state.idle and state.throwing after recording, the pending faults or
// the send faults changed. Call with the state's mutex held.
void noteChanges(State& state);

}  // namespace HalSim::detail
