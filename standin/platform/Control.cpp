// The test-facing control interface of the simulated platform.
#include <thread>

#include "platform/HalSimCallbacks.h"
#include "standin/control/HalSimI2c.h"
#include "standin/platform/RobotController.h"
#include "standin/platform/State.h"
#include "standin/platform/SystemState.h"
#include "standin/platform/Timing.h"

namespace HalSim {

using detail::copyOf;
using detail::state;

std::vector<SentFrame> sentFrames() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return copyOf(s.sent);
}

void clearSentFrames() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sent.clear();
}

// Replies to one identifier wait in line, and each receive takes the oldest. The 2026 receive
// looks up its identifier after masking it: asking for 0x123 with mask 0x0F0 finds only replies
// queued under 0x020.
void queueReply(std::uint32_t identifier, const Reply& reply) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.replies[identifier].push_back(reply);
}

namespace {

// sendCan returns before it looks at the faults while the state is marked idle, so noteChanges has
// to follow the change under the same lock.
void addFault(const detail::PendingFault& fault) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.pendingThrows.push_back(fault);
  detail::noteChanges(s);
}

// When its thread ends, forgets the faults still aimed at that thread: the
// system gives the thread's id to later threads.
struct AimedAtThisThread {
  // A fault aimed at no thread holds an empty optional, which equals no thread id, so it stays
  // pending.
  ~AimedAtThisThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.pendingThrows, [](const detail::PendingFault& fault) {
      return fault.thread == std::this_thread::get_id();
    });
    detail::noteChanges(s);
  }
};

}  // namespace

void throwOnNextCall(Call call) { addFault({call, std::nullopt, std::nullopt}); }

void throwOnNextCallOnThisThread(Call call) {
  thread_local const AimedAtThisThread forgetAtExit;  // made on the thread's first fault
  addFault({call, std::this_thread::get_id(), std::nullopt});
}

void throwOnNextCallFor(Call call, std::uint32_t identifier) {
  addFault({call, std::nullopt, identifier});
}

void throwOnEveryCallFor(Call call, std::uint32_t identifier) {
  addFault({call, std::nullopt, identifier, true});
}

// Removes only lasting faults with exactly this call and identifier; a single fault from
// throwOnNextCallFor stays pending.
void stopThrowingFor(Call call, std::uint32_t identifier) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.pendingThrows, [&](const detail::PendingFault& fault) {
    return fault.lasting && fault.call == call && fault.identifier == identifier;
  });
  detail::noteChanges(s);
}

// The step limit belongs to the timing state, so it is guarded by that mutex and not by the one
// the CAN records use.
void setStepLimit(std::chrono::milliseconds limit) {
  auto& t = detail::timing();
  std::lock_guard lock(t.mutex);
  t.stepLimit = limit;
}

// Unlike a queued reply, the frame is not used up: it answers each latest read of this pair until
// it is replaced or reset.
void setLatestFrame(std::int32_t handle, std::int32_t apiId, const Bytes& data) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.latest[{handle, apiId}] = data;
}

std::vector<LatestRead> latestReads() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return copyOf(s.latestReads);
}

// The two steady values go through setEnabledAtOnce, called before this function takes the state's
// lock; only ActiveThenInactive is stored here directly.
void setSystemActive(SystemActive active) {
  if (active != SystemActive::ActiveThenInactive) {
    detail::setEnabledAtOnce(active == SystemActive::Active);
    return;
  }
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.systemActive = active;
}

// 0 is what openCan returns for an error, so it becomes 1. After setNextHandle(-1) the next two
// successful opens give -1 and then 1.
void setNextHandle(std::int32_t handle) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.nextHandle = handle == 0 ? 1 : handle;
}

std::vector<Open> opens() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return copyOf(s.opens);
}

std::vector<std::int32_t> releases() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return copyOf(s.releases);
}

void setRecording(bool on) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.recording = on;
  detail::noteChanges(s);
}

void setRecordLimit(std::size_t entries) { detail::setRecordLimit(entries); }

void reset() {
  detail::setRecordLimit(detail::kDefaultRecordLimit);
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recording = true;
    s.sent.clear();
    s.replies.clear();
    s.latest.clear();
    s.latestReads.clear();
    s.nextHandle = 1;
    s.opens.clear();
    s.releases.clear();
    s.pendingThrows.clear();
    s.faults = {};
    // Comes after recording, the pending throws and the faults have their new values, so that it
    // sees them all.
    detail::noteChanges(s);
    s.dsAttached = false;
    s.packet = s.published = {};
    s.packetUnread = false;
  }
  // The state's lock was released with the block above; the calls from here on run without it, and
  // setStepLimit takes the timing lock by itself.
  detail::setEnabled(false);
  detail::resetRobotController();
  setStepLimit(detail::Timing::kDefaultStepLimit);
  HALSIM_ResumeTiming();
  // The I2C bus has a lock of its own; never taken while holding this one.
  I2c::reset();
}

}  // namespace HalSim
