// A controller's exchanges, lane by lane: the request, the model's pause,
// the reply taken only if it arrived after the request was sent, and a late
// reply awaited a while longer so that the next request with the same reply
// identifier cannot be answered by it.
#include <algorithm>

#include "orvexlib/bus/Engine.h"
#include "orvexlib/bus/Settings.h"
#include "orvexlib/bus/Work.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

// After the pause, a reply not yet there is looked for after 1 ms, then
// after twice as long each time, until the late-reply time is up.
constexpr Micros kFirstLateLook = 1 * kMicrosPerMs;
// Frames older than the request taken off the platform at one look, at most.
constexpr int kMostLeftovers = 4;

// Whether the poll is to be asked in this round.
bool due(const Schedule& device, const Poll& poll, Micros now) {
  const auto cell = static_cast<std::size_t>(poll.cell);
  if (!device.polled[cell]) return false;
  const Micros asked = device.lastAsked[cell];
  return !poll.slow || asked == kNever || now - asked >= kSlowPollPeriod;
}

void send(Schedule& device, const Poll& poll, LaneRun& run, Context& context) {
  device.lastAsked[static_cast<std::size_t>(poll.cell)] = context.now;
  run.busy = true;
  run.out = Outstanding{};
  run.out.poll = &poll;
  // Taken before the send: no reply to it can arrive earlier.
  run.out.sentPlatform = context.port.platformNow();
  context.port.send(Orvex::identifierOf(poll.request, device.number), requestOf(poll));
  const Micros readAt = context.now + pauseOf(device.kind);
  run.out.nextCheck = readAt;
  run.out.giveUpAt = readAt + Settings::lateReply();
  run.out.backoff = kFirstLateLook;
  device.roundAsked = true;
}

// Takes the replies that have come; whether all have.
bool collect(const Schedule& device, Outstanding& out, Port& port) {
  bool all = true;
  for (std::size_t i = 0; i < static_cast<std::size_t>(out.poll->replyCount); ++i) {
    for (int tries = 0; !out.got[i] && tries < kMostLeftovers; ++tries) {
      Received frame{};
      if (!port.receive(Orvex::identifierOf(out.poll->replies[i], device.number), frame)) break;
      // A frame stamped before the request is a leftover of an earlier one.
      if (frame.stamp < out.sentPlatform) continue;
      out.replies[i] = frame.data;
      out.got[i] = true;
      out.stamp = std::max(out.stamp, frame.stamp);
    }
    all = all && out.got[i];
  }
  return all;
}

void check(Schedule& device, LaneRun& run, Context& context) {
  Outstanding& out = run.out;
  if (collect(device, out, context.port)) {
    double value = 0.0;
    Words words{};
    decode(out.poll->decoding, out.replies, value, words);
    answered(device, out.poll->cell, value, words, out.stamp, context);
  } else if (context.now >= out.giveUpAt) {
    missed(device, out.poll->cell, Settings::staleRounds());
  } else {
    out.nextCheck = std::min(context.now + out.backoff, out.giveUpAt);
    out.backoff *= 2;
    return;
  }
  run.busy = false;
  ++run.next;
}

}  // namespace

Micros serviceLane(Schedule& device, Lane lane, LaneRun& run, Context& context) {
  if (run.busy && context.now >= run.out.nextCheck) check(device, run, context);
  if (!run.busy && device.roundOpen) {
    while (run.next < lane.size() && !due(device, lane[run.next], context.now)) ++run.next;
    if (run.next < lane.size()) send(device, lane[run.next], run, context);
  }
  return run.busy ? run.out.nextCheck : kNoEvent;
}

Micros serviceLatest(Schedule& device, Context& context) {
  bool any = false;
  for (int channel = 0; channel < channels(Kind::Quad); ++channel) {
    const int cell = encoderCellOf(channel);
    if (!device.polled[static_cast<std::size_t>(cell)]) continue;
    any = true;
    if (context.now < device.nextLatest) continue;
    Received frame{};
    device.roundAsked = true;
    Micros& taken = device.latestStamp[static_cast<std::size_t>(channel)];
    if (context.port.latest(device.canHandle, encoderFrameOf(channel), frame) && frame.stamp != taken) {
      taken = frame.stamp;
      answered(device, cell, Orvex::encoderCount(frame.data), {}, frame.stamp, context);
    } else {
      // Looked at once per frame period: stale after that many periods.
      missed(device, cell, Settings::staleRounds());
    }
  }
  if (!any) return kNoEvent;
  if (context.now >= device.nextLatest) {
    device.nextLatest = std::max(device.nextLatest + kLatestPeriod, context.now);
  }
  return device.nextLatest;
}

}  // namespace OrvexLib
