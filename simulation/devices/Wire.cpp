/*
 * Replays the bus event by event on a single clock, clock_. Sending only puts a frame into a
 * queue; advanceTo then moves frames along, has startNext pick the next one to cross, and reports
 * arrivals and due timers through WireEnds. A controller's frame passes through upcoming_ if it is
 * not yet ready, then ready_ and crossing_; a robot-controller frame goes from robot_ to
 * crossing_. Queueing compares times with clock_, so the wire is brought up to the present before
 * a send.
 */
#include "simulation/devices/Wire.h"

#include <algorithm>

namespace OrvexSim::detail {

Micros Wire::frameTime(const WireFrame& frame) const {
  return modelled_ ? Orvex::frameMicros(std::min<std::size_t>(frame.length, Orvex::kFrameLength)) : 0;
}

void Wire::advanceTo(Micros now, WireEnds& ends) {
  now = std::max(now, clock_);
  for (;;) {
    const Micros end = crossing_ ? crossing_->second : kForever;
    const Micros timer = timers_.empty() ? kForever : timers_.begin()->first;
    const Micros ready = upcoming_.empty() ? kForever : upcoming_.begin()->first.first;
    const Micros event = std::min({end, timer, ready});
    Micros contender = robot_.empty() ? kForever : robot_.front().readyAt;
    if (!ready_.empty()) contender = std::min(contender, readySince_);
    // With the bus held until 500 and a contender ready since 300, the next start is at 500;
    // during a crossing there is none.
    const Micros arbitration = crossing_ || contender == kForever ? kForever
                                                                  : std::max(freeAt_, contender);
    // What comes due at an arbitration's moment takes part in it.
    if (event <= arbitration) {
      if (event > now) break;
      clock_ = event;
      if (event == end) {
        // Copied out, since reset() destroys the frame held in crossing_ and the callback still
        // needs it.
        const auto [frame, at] = *crossing_;
        crossing_.reset();
        if (frame.source == kRobotNode) {
          ends.toControllers(frame, at);
        } else {
          ends.toRobot(frame, at);
        }
      } else if (event == timer) {
        const int deviceNumber = timers_.begin()->second;
        // Removed before the callback, so that a new timer set from due() is not erased with the
        // old one.
        timers_.erase(timers_.begin());
        timerOf_.erase(deviceNumber);
        ends.due(deviceNumber, event);
      } else {
        const auto first = upcoming_.begin();
        const WireFrame frame = first->second;
        upcoming_.erase(first);
        // clock_ already stands at this moment, so the frame goes into ready_ and not back into
        // upcoming_.
        sendFromController(frame, event);
      }
      continue;
    }
    // On the wire, an arbitration at `now` waits for every send made at `now`.
    if (modelled_ ? arbitration >= now : arbitration > now) break;
    clock_ = arbitration;
    if (!startNext(arbitration)) break;
  }
  clock_ = now;
}

bool Wire::startNext(Micros at) {
  // Only the head of robot_ competes: with 0x200 queued there ahead of 0x100, and 0x150 in ready_,
  // 0x150 wins. Equal identifiers go to the robot controller.
  const bool robotFirst = !robot_.empty() && robot_.front().readyAt <= at &&
                          (ready_.empty() || robot_.front().frame.identifier <= ready_.begin()->first.first);
  WireFrame frame;
  if (robotFirst) {
    frame = robot_.front().frame;
    robot_.pop_front();
  } else if (!ready_.empty()) {
    const auto first = ready_.begin();
    frame = first->second;
    if (frame.periodic) periodicWaiting_.erase(frame.identifier);
    ready_.erase(first);
  } else {
    return false;
  }
  const Micros end = at + frameTime(frame);
  noteBusy(at, end);
  freeAt_ = end;
  crossing_.emplace(frame, end);
  return true;
}

bool Wire::sendFromRobot(const WireFrame& frame, Micros now) {
  if (robot_.size() >= Orvex::kRobotTransmitQueue) {
    ++transmitFull_;
    return false;
  }
  WireFrame sent = frame;
  sent.source = kRobotNode;
  sent.sentAt = std::max(now, clock_);
  robot_.push_back({sent.sentAt, sent});
  return true;
}

void Wire::sendFromController(const WireFrame& frame, Micros readyAt) {
  if (readyAt > clock_) {
    // The sequence number keeps frames due at the same moment apart, in the order they were sent.
    upcoming_.emplace(Due{readyAt, sequence_++}, frame);
    return;
  }
  if (frame.periodic) {
    const auto waiting = periodicWaiting_.find(frame.identifier);
    if (waiting != periodicWaiting_.end()) {
      // The newer frame takes over the old key, and with it the old one's turn.
      ready_[waiting->second] = frame;
      return;
    }
  }
  if (ready_.empty()) readySince_ = clock_;
  const Order order{frame.identifier, sequence_++};
  ready_.emplace(order, frame);
  if (frame.periodic) periodicWaiting_[frame.identifier] = order;
}

void Wire::setTimer(int deviceNumber, Micros at) {
  // timers_ and timerOf_ hold the same timers, by time and by controller, and must change
  // together.
  if (const auto old = timerOf_.find(deviceNumber); old != timerOf_.end()) {
    timers_.erase({old->second, deviceNumber});
  }
  timerOf_[deviceNumber] = at;
  timers_.emplace(at, deviceNumber);
}

// A frame already crossing is still delivered.
void Wire::forget(int deviceNumber) {
  std::erase_if(upcoming_, [&](const auto& entry) { return entry.second.source == deviceNumber; });
  std::erase_if(ready_, [&](const auto& entry) { return entry.second.source == deviceNumber; });
  // Must follow the erasure from ready_: a place left behind would make the identifier's next
  // periodic frame pass for a replacement.
  std::erase_if(periodicWaiting_, [&](const auto& entry) { return !ready_.contains(entry.second); });
  if (const auto old = timerOf_.find(deviceNumber); old != timerOf_.end()) {
    timers_.erase({old->second, deviceNumber});
    timerOf_.erase(old);
  }
}

void Wire::noteBusy(Micros start, Micros end) {
  if (end <= start) return;
  busy_.emplace_back(start, end);
  while (!busy_.empty() && busy_.front().second <= start - kMicrosPerSecond) busy_.pop_front();
}

WireStatus Wire::status(Micros now) {
  const Micros from = now - kMicrosPerSecond;
  while (!busy_.empty() && busy_.front().second <= from) busy_.pop_front();
  Micros busy = 0;
  for (const auto& [start, end] : busy_) {
    // Counts only the part inside the window: at now = 1,500,000 a transmission from 499,900 to
    // 500,100 adds 100.
    busy += std::max<Micros>(0, std::min(end, now) - std::max(start, from));
  }
  return {static_cast<double>(busy) / static_cast<double>(kMicrosPerSecond), transmitFull_};
}

void Wire::clear() {
  const bool modelled = modelled_;
  *this = Wire{};
  modelled_ = modelled;
}

}  // namespace OrvexSim::detail
