// A controller's exchanges, lane by lane. A lane asks its polled readings in
// turn: the request, the model's pause (and the lateness its replies have
// shown), the reply looked for at fixed short steps until its wait ends. A
// reply taken, the next request goes out at once; a reply that did not come
// is a miss, after which the lane drains its reply identifier (takes and
// drops every frame until none has come for kQuietAfterMiss) before its next
// request, so a late reply is never taken for a later one.
#include <algorithm>

#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Timing.h"
#include "orvexlib/bus/Work.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// Frames taken off the platform at one look for one reply, at most.
constexpr int kMostFramesAtALook = 4;

std::uint32_t replyIdentifier(const Schedule& device, const Poll& poll, int reply) {
  return Orvex::identifierOf(poll.replies[static_cast<std::size_t>(reply)], device.number);
}

void send(Schedule& device, const Poll& poll, LaneRun& run, Context& context) {
  PollState& state = device.polls[static_cast<std::size_t>(poll.cell)];
  state.lastAsked = context.now;
  asked(device.traffic, context.now);
  run.out = Outstanding{};
  run.out.poll = &poll;
  run.out.sentAt = context.now;
  // Taken before the send: no reply to it can be stamped earlier.
  run.out.sentStamp = context.port.stampNow();
  const std::int32_t status =
      context.port.send(Orvex::identifierOf(poll.request, device.number), requestOf(poll));
  if (status != 0) {
    // Not on the bus: nothing to wait for or drain, and nothing the
    // controller failed to answer (a transmit queue full for a moment is not
    // a silent controller: the health counts it, the readings age). Asked
    // again next cycle.
    sendFailed(device.traffic, status);
    return;
  }
  run.phase = LanePhase::Waiting;
  run.out.nextLook = context.now + pauseOf(device.kind) + run.lateness;
  run.out.giveUpAt = run.out.nextLook + Settings::lateReply();
}

// What the replies' stamps say of the controller's lateness: it rises at
// once and falls back slowly, so that one prompt reply does not undo it.
void learnLateness(const Schedule& device, LaneRun& run, Micros arrivedAt) {
  const Micros observed =
      std::clamp(arrivedAt - run.out.sentAt - pauseOf(device.kind), Micros{0}, kMostLateness);
  run.lateness = observed >= run.lateness ? observed : run.lateness - (run.lateness - observed) / 8;
}

// Takes what has come for each reply still awaited; whether all have.
bool collect(Schedule& device, Outstanding& out, Port& port) {
  const std::uint8_t needed = out.poll->bytes;
  bool all = true;
  for (int i = 0; i < out.poll->replyCount; ++i) {
    const auto reply = static_cast<std::size_t>(i);
    const std::uint32_t identifier = replyIdentifier(device, *out.poll, i);
    for (int tries = 0; !out.got[reply] && tries < kMostFramesAtALook; ++tries) {
      Received frame{};
      if (!port.receive(identifier, frame)) break;
      if (frame.status == kPlatformThrew) {
        device.traffic.lastStatus = kPlatformThrew;
        break;
      }
      switch (judge(frame, identifier, needed, out.sentStamp)) {
        case Verdict::Reply:
          out.replies[reply] = frame.data;
          out.got[reply] = true;
          out.stamp = std::max(out.stamp, frame.stamp);
          break;
        case Verdict::Early: ++device.traffic.lateReplies; break;
        case Verdict::Rejected:
          out.rejected = true;
          rejected(device.traffic, frame.status);
          break;
      }
    }
    all = all && out.got[reply];
  }
  return all;
}

void look(Schedule& device, LaneRun& run, Context& context) {
  Outstanding& out = run.out;
  if (collect(device, out, context.port)) {
    double value = 0.0;
    Words words{};
    decode(*out.poll, out.replies, value, words);
    // It came after the last look that found nothing, whatever its stamp says
    // (a 2026 robot stamps in whole milliseconds): the next first look goes
    // past that one, not into another empty one.
    learnLateness(device, run, std::max(context.port.toPlatform(out.stamp), out.emptyLookAt + 1));
    publish(device, out.poll->cell, value, words, out.stamp,
            pauseOf(device.kind) + run.lateness + Settings::lateReply(), context);
    answered(device.traffic, context.now);
    run.phase = LanePhase::Idle;
  } else if (context.now >= out.giveUpAt) {
    ++device.traffic.misses;
    failed(device.traffic, out.rejected);
    run.phase = LanePhase::Draining;
    run.quietUntil = context.now + kQuietAfterMiss;
  } else {
    out.emptyLookAt = context.now;
    out.nextLook = std::min(context.now + kLookStep, out.giveUpAt);
  }
}

// A frame that comes while the lane drains is the given-up request's late
// reply (the only request out): dropped, it shows how late the controller
// is, and the lane waits for quiet after it; so does a failure the platform
// reports, counted as it is when collecting.
void drain(Schedule& device, LaneRun& run, Context& context) {
  for (int i = 0; i < run.out.poll->replyCount; ++i) {
    Received frame{};
    if (!context.port.receive(replyIdentifier(device, *run.out.poll, i), frame)) continue;
    if (frame.status == kPlatformThrew) continue;
    Micros arrivedAt = context.now;
    if (frame.status == 0) {
      ++device.traffic.lateReplies;
      arrivedAt = std::min(context.port.toPlatform(frame.stamp), context.now);
      learnLateness(device, run, arrivedAt);
    } else {
      rejected(device.traffic, frame.status);  // a platform's failure, as when collecting
    }
    run.quietUntil = std::max(run.quietUntil, arrivedAt + kQuietAfterMiss);
  }
  if (context.now < run.quietUntil) return;
  run.phase = LanePhase::Idle;
  run.started = false;  // back in step with the others when it next asks
}

// The model's next cycle point at or after `t`.
Micros cyclePoint(const Cycle& cycle, Micros t) { return onGrid(t, cycle.origin, cycle.period); }

// An idle lane: its next poll due goes out now, or at the cycle point
// shortly ahead (and at one whatever its distance when the lane starts), so
// that lanes stay in step; the lane's next event.
Micros startNext(Schedule& device, Lane lane, LaneRun& run, Context& context) {
  LaneRun peek = run;
  Micros dueAt = kNoEvent;
  if (nextDue(device, lane, peek, context.now, dueAt) == nullptr) {
    if (dueAt == kNoEvent) run.started = false;
    return dueAt == kNoEvent ? kNoEvent : cyclePoint(context.cycle, dueAt);
  }
  // At a cycle point (a wake-up a little late is still at it, and the one
  // for the point it waited for however late), or just before one: the lane
  // goes with the others.
  const bool joined = run.joinAt != kNever && context.now >= run.joinAt;
  const Micros point = cyclePoint(context.cycle, context.now - kTick + 1);
  if (!joined && point > context.now && (!run.started || point - context.now <= kJoinCycle)) {
    run.joinAt = point;
    return point;
  }
  run.joinAt = kNever;
  // The transmit queue has its fill: the lane goes as soon as the bus has
  // drained some, in step with the others all the same.
  run.started = true;
  if (!context.pacer.take(context.now)) return context.pacer.nextAt(context.now);
  const Poll* poll = nextDue(device, lane, run, context.now, dueAt);
  send(device, *poll, run, context);
  return run.phase == LanePhase::Waiting ? run.out.nextLook
                                         : cyclePoint(context.cycle, context.now + 1);
}

}  // namespace

Micros serviceLane(Schedule& device, Lane lane, LaneRun& run, Context& context) {
  if (run.phase == LanePhase::Waiting && context.now >= run.out.nextLook) look(device, run, context);
  if (run.phase == LanePhase::Draining && context.now >= run.quietUntil) drain(device, run, context);
  switch (run.phase) {
    case LanePhase::Waiting: return run.out.nextLook;
    case LanePhase::Draining: return run.quietUntil;
    case LanePhase::Idle: break;
  }
  return startNext(device, lane, run, context);
}

}  // namespace OrvexLib
