// A reply taken becomes the reading's value, with the time it arrived on the
// platform's clock and the time until which it counts as fresh.
#include "orvexlib/devices/Settings.h"
#include "orvexlib/bus/Work.h"

namespace OrvexLib {

void publish(Schedule& device, int cell, double value, const Words& words, Micros stamp,
             Micros wait, Context& context) {
  const auto at = static_cast<std::size_t>(cell);
  const Micros received = context.port.toPlatform(stamp);
  const Micros limit = Settings::staleRounds() * device.polls[at].period + wait;
  device.slot->cells[at].publish(value, received, received + limit, words);
  context.updated = true;
}

}  // namespace OrvexLib
