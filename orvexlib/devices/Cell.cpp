/*
 * Keeps a reading in two copies, the version's parity naming the published one. Changes go through
 * write, which fills the other copy and then advances the version; take copies the published one
 * and starts over if the version moved meanwhile. Since write neither locks nor checks for a
 * second writer, publish, markStale and reset must not overlap.
 */
#include "orvexlib/devices/Cell.h"

#include "orvexlib/devices/MemoryOrders.h"

namespace OrvexLib {

using orders::acquire;
using orders::relaxed;
using orders::release;

Cell::Taken Cell::take(Words* words) const {
  for (;;) {
    const std::uint32_t version = version_.load(acquire);
    const Copy& copy = copies_[version % 2];
    const Taken taken{{copy.value.load(acquire), copy.received.load(acquire),
                       copy.state.load(acquire), copy.updates.load(acquire)},
                      copy.freshUntil.load(acquire)};
    if (words != nullptr) {
      for (std::size_t i = 0; i < words->size(); ++i) (*words)[i] = copy.words[i].load(acquire);
    }
    // The copy read is whole unless the writer went on to publish the other
    // and then began to rewrite this one.
    if (version_.load(relaxed) == version) return taken;
  }
}

Sample Cell::read(Words* words) const { return take(words).sample; }

Sample Cell::readAt(Micros now, Words* words) const {
  Taken taken = take(words);
  // Only the returned sample turns stale, the stored state stays fresh; a read exactly at
  // freshUntil still counts as fresh.
  if (taken.sample.state == kFresh && now > taken.freshUntil) taken.sample.state = kStale;
  return taken.sample;
}

void Cell::write(const Taken& taken, const Words& words) {
  // With version 4 published in copy 0, this fills copy 1 and then stores 5. Wrapping to 0 keeps
  // the copies alternating, as the count of versions is even.
  const std::uint32_t next = version_.load(relaxed) + 1;
  Copy& copy = copies_[next % 2];
  copy.value.store(taken.sample.value, release);
  copy.received.store(taken.sample.receivedMicros, release);
  copy.freshUntil.store(taken.freshUntil, release);
  copy.state.store(taken.sample.state, release);
  copy.updates.store(taken.sample.updates, release);
  for (std::size_t i = 0; i < words.size(); ++i) copy.words[i].store(words[i], release);
  // Must stay the last store: readers sent here earlier could take a half-written copy.
  version_.store(next, release);
}

void Cell::publish(double value, Micros received, Micros freshUntil, const Words& words) {
  const Copy& now = copies_[version_.load(relaxed) % 2];
  write({{value, received, kFresh, now.updates.load(relaxed) + 1}, freshUntil}, words);
}

void Cell::markStale() {
  // The words are carried over because write replaces the whole copy; without them a text would
  // turn to zeros.
  Words words{};
  Taken now = take(&words);
  if (now.sample.state != kFresh) return;
  now.sample.state = kStale;
  write(now, words);
}

void Cell::reset() {
  // Drops a mark left from before, so that an old read does not start polling.
  wanted_.store(false, relaxed);
  write({{0.0, 0, kNeverReceived, 0}, 0}, {});
}

bool followReads(Cell& cell, Micros& lastRead, bool& polled, Micros now, Micros expiry) {
  if (cell.takeRead()) lastRead = now;
  const bool polledNow = lastRead != kNever && now - lastRead <= expiry;
  if (polled && !polledNow) cell.markStale();
  const bool changed = polled != polledNow;
  polled = polledNow;
  return changed;
}

}  // namespace OrvexLib
