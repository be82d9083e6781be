// A controller's periodic frames (the four-channel model's encoder counts):
// looked at about once per frame period for the channels being read, at a wake-up the exchanges
// make anyway where one comes soon enough; a frame counts when the platform
// has one with a stamp it had not before.
#include <algorithm>

#include "orvexlib/bus/Polls.h"
#include "orvexlib/bus/Timing.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {
namespace {

// Looks at channel's latest frame; whether it was new.
bool lookAt(Schedule& device, int channel, Context& context) {
  Received frame{};
  if (!context.port.latest(device.canHandle, periodicFrameOf(device.kind, channel), frame)) return false;
  auto& seen = device.latestStamp[static_cast<std::size_t>(channel)];
  if (frame.status != 0 || frame.length < periodicBytes(device.kind)) {
    rejected(device.traffic, frame.status);
    return false;
  }
  if (frame.stamp == seen) return false;
  seen = frame.stamp;
  publish(device, periodicCellOf(device.kind, channel), periodicValue(device.kind, frame.data), {}, frame.stamp,
          kLatestPeriod, context);
  return true;
}

// Whether the device's exchanges are polled: they, not the periodic frames,
// then say whether it answers (a controller may be set to send none).
bool exchangesPolled(const Schedule& device) {
  for (int cell = 0; cell < Cells::kMost; ++cell) {
    const bool periodic = cell >= periodicCellOf(device.kind, 0) &&
                          cell < periodicCellOf(device.kind, periodicChannels(device.kind));
    if (!periodic && device.polls[static_cast<std::size_t>(cell)].polled) return true;
  }
  return false;
}

}  // namespace

Micros serviceLatest(Schedule& device, Context& context) {
  bool any = false, fresh = false;
  const bool due = context.now >= device.nextLatest - kLatestEarly;
  for (int channel = 0; channel < periodicChannels(device.kind); ++channel) {
    if (!device.polls[static_cast<std::size_t>(periodicCellOf(device.kind, channel))].polled) continue;
    any = true;
    if (due) fresh = lookAt(device, channel, context) || fresh;
  }
  if (!any) return kNoEvent;
  if (!due) return device.nextLatest + kLatestSlack;
  asked(device.traffic, context.now);
  if (fresh) {
    device.latestUnchanged = 0;
    answered(device.traffic, context.now);
  } else if (++device.latestUnchanged > 1 && !exchangesPolled(device)) {
    // A frame period without a new frame can be a look that came just before
    // it; a second one in a row is a frame missed.
    failed(device.traffic, false);
  }
  device.nextLatest = std::max(device.nextLatest + kLatestPeriod, context.now + kLatestPeriod - kLatestSlack);
  return device.nextLatest + kLatestSlack;
}

}  // namespace OrvexLib
