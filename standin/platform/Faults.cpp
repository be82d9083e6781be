// The simulated platform's CAN faults (standin/control/HalSimFaults.h): rules by
// identifier and mask, the newest that matches applying, kept in the state
// under its lock.
#include "standin/platform/Faults.h"

#include <algorithm>
#include <mutex>

#include "standin/control/HalSimFaults.h"
#include "standin/platform/Timing.h"

namespace HalSim {
namespace detail {
namespace {

// Only the bits set in the mask count. A rule for 0x123 with mask 0x0F0 compares 0x020, so it
// matches 0x42F but not 0x133; a mask of 0 matches every identifier.
template <typename Value>
bool matches(const FaultRule<Value>& rule, std::uint32_t identifier) {
  return (identifier & rule.mask) == (rule.identifier & rule.mask);
}

template <typename Value>
std::optional<Value> newestFor(const std::vector<FaultRule<Value>>& rules,
                               std::uint32_t identifier) {
  // setRule appends, so searching from the back meets the latest rule first.
  const auto found = std::find_if(rules.rbegin(), rules.rend(), [&](const FaultRule<Value>& rule) {
    return matches(rule, identifier);
  });
  if (found == rules.rend()) return std::nullopt;
  return found->value;
}

// Replaces the rule of the same identifier bits and mask, if any; a status of
// 0 only removes it.
template <typename Value>
void setRule(std::vector<FaultRule<Value>>& rules, FaultRule<Value> rule, bool remove = false) {
  // With equal masks, a match means the same masked bits. Erasing before appending also moves a
  // rule that is set again to the back, where it outranks rules set in between.
  std::erase_if(rules, [&](const FaultRule<Value>& old) {
    return old.mask == rule.mask && matches(old, rule.identifier);
  });
  if (!remove) rules.push_back(rule);
}

// Runs change with the state's lock held, then noteChanges before the lock is released, so sends
// do not go on skipping a new fault.
template <typename Change>
void changeFaults(Change change) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  change(s.faults);
  noteChanges(s);
}

}  // namespace

std::int32_t sendStatusOf(const State& s, std::uint32_t identifier) {
  return newestFor(s.faults.sendStatuses, identifier).value_or(0);
}

// The three lists are searched separately, by the identifier asked for and not the one answered,
// so one receive can meet several faults; receiveCan lets a status win over the others.
ReceiveFault receiveFaultOf(const State& s, std::uint32_t identifier) {
  return {newestFor(s.faults.receiveStatuses, identifier),
          newestFor(s.faults.receiveLengths, identifier),
          newestFor(s.faults.receiveIdentifiers, identifier)};
}

}  // namespace detail

// Status 0 lifts only the rule with the same mask and masked bits; a wider rule that also matches
// applies again.
void setSendStatus(std::uint32_t identifier, std::uint32_t mask, std::int32_t status) {
  detail::changeFaults([&](detail::CanFaults& faults) {
    detail::setRule(faults.sendStatuses, {identifier, mask, status}, status == 0);
  });
}

// A negative status makes openCan return handle 0, while a positive one is reported along with a
// usable handle.
void setOpenStatus(std::int32_t status) {
  detail::changeFaults([&](detail::CanFaults& faults) { faults.openStatus = status; });
}

void setReceiveStatus(std::uint32_t identifier, std::uint32_t mask, std::int32_t status) {
  detail::changeFaults([&](detail::CanFaults& faults) {
    detail::setRule(faults.receiveStatuses, {identifier, mask, status}, status == 0);
  });
}

// 0 is a length like the others here and does not remove the rule.
void setReceiveLength(std::uint32_t identifier, std::uint32_t mask, std::uint8_t length) {
  detail::changeFaults([&](detail::CanFaults& faults) {
    detail::setRule(faults.receiveLengths, {identifier, mask, length});
  });
}

void setReceiveIdentifier(std::uint32_t identifier, std::uint32_t mask, std::uint32_t answered) {
  detail::changeFaults([&](detail::CanFaults& faults) {
    detail::setRule(faults.receiveIdentifiers, {identifier, mask, answered});
  });
}

// Faults that throw are kept apart in pendingThrows and stay.
void clearFaults() {
  detail::changeFaults([](detail::CanFaults& faults) { faults = {}; });
}

void jumpClock(std::chrono::microseconds by) {
  // A negative step becomes 0 first: cast to unsigned, -1 would be a jump of 2^64 - 1
  // microseconds.
  detail::jumpClock(static_cast<std::uint64_t>(std::max<std::int64_t>(by.count(), 0)));
}

}  // namespace HalSim
