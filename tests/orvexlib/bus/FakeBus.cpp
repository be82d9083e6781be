/*
 * Answers requests in simulated time: send queues the modelled replies with their arrival times,
 * and receive hands one over once the clock has reached it. Periodic frames take a separate path,
 * stored by handle and API number and read through latest. runUntil advances the clock they share.
 */
#include "tests/orvexlib/bus/FakeBus.h"

#include <algorithm>

namespace FakeBusTest {

void FakeBus::sendPeriodic(std::int32_t canHandle, std::uint32_t api, const Orvex::Frame& data) {
  periodic_[{canHandle, api}] = {data, time, 0, Orvex::kFrameLength, id(api, 0)};
}

std::vector<Sent> FakeBus::sentTo(std::uint32_t api, int number) const {
  std::vector<Sent> matching;
  for (const Sent& frame : sent) {
    if (frame.identifier == id(api, number)) matching.push_back(frame);
  }
  return matching;
}

std::int32_t FakeBus::send(std::uint32_t identifier, const Orvex::Frame& frame) {
  const std::int32_t status = sendStatus(identifier);
  if (status != 0) return status;
  sent.push_back({time, identifier, frame});
  if (!answer) return 0;
  for (const Answer& reply : answer(identifier, frame)) {
    inFlight_.push_back({time + reply.delay, id(reply.api, numberOf(identifier)), reply.data});
  }
  return 0;
}

// As the platforms do: the newest frame that has arrived, once; older ones
// with that identifier go with it.
bool FakeBus::receive(std::uint32_t identifier, OrvexLib::Received& frame) {
  auto newest = inFlight_.end();
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    // With replies arriving at 10, 15 and 45, a look at 20 picks 15; on equal arrivals the later
    // queued wins.
    if (it->identifier == identifier && it->arrives <= time &&
        (newest == inFlight_.end() || it->arrives >= newest->arrives)) {
      newest = it;
    }
  }
  const bool found = newest != inFlight_.end();
  looks.push_back({time, identifier, found});
  if (!found) return false;
  frame = {newest->data, newest->arrives, 0, Orvex::kFrameLength, identifier};
  if (receiveFault) receiveFault(frame);
  // Copied first, as erase_if moves elements and newest must not be read meanwhile.
  const Micros taken = newest->arrives;
  std::erase_if(inFlight_, [&](const InFlight& f) {
    return f.identifier == identifier && f.arrives <= taken;
  });
  return true;
}

bool FakeBus::latest(std::int32_t canHandle, std::uint32_t api, OrvexLib::Received& frame) {
  const auto found = periodic_.find({canHandle, api});
  if (found == periodic_.end()) return false;
  // Not consumed: the same frame and stamp come back until sendPeriodic replaces them.
  frame = found->second;
  return true;
}

void runUntil(OrvexLib::Engine& engine, FakeBus& bus, Micros end, const std::function<void()>& each) {
  while (bus.time < end) {
    if (each) each();
    const OrvexLib::Engine::Step step = engine.step(bus.time);
    ++bus.wakeUps;
    // At least one microsecond on, so a past deadline cannot stall the loop: at 100 with end 500,
    // next 90 gives 101, next 900 gives 500.
    bus.time = std::clamp(step.next, bus.time + 1, end);
  }
}

}  // namespace FakeBusTest
