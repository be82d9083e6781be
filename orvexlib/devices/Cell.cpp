#include "orvexlib/devices/Cell.h"

namespace OrvexLib {
namespace {

constexpr auto relaxed = std::memory_order_relaxed;
// A copy's fields are written with release and read with acquire: a reader
// that sees a field of a copy being rewritten then sees the version that
// published the other copy, and retries; the version's second look comes
// after the fields. (Fences would do, but ThreadSanitizer does not see them.)
constexpr auto acquire = std::memory_order_acquire;
constexpr auto release = std::memory_order_release;

}  // namespace

Sample Cell::read(Words* words) const {
  for (;;) {
    const std::uint32_t version = version_.load(std::memory_order_acquire);
    const Copy& copy = copies_[version % 2];
    const Sample sample{copy.value.load(acquire), copy.received.load(acquire),
                        copy.state.load(acquire), copy.updates.load(acquire)};
    if (words != nullptr) {
      for (std::size_t i = 0; i < words->size(); ++i) (*words)[i] = copy.words[i].load(acquire);
    }
    // The copy read is whole unless the writer went on to publish the other
    // and then began to rewrite this one.
    if (version_.load(relaxed) == version) return sample;
  }
}

void Cell::write(double value, Micros received, std::int32_t state, std::uint32_t updates,
                 const Words& words) {
  const std::uint32_t next = version_.load(relaxed) + 1;
  Copy& copy = copies_[next % 2];
  copy.value.store(value, release);
  copy.received.store(received, release);
  copy.state.store(state, release);
  copy.updates.store(updates, release);
  for (std::size_t i = 0; i < words.size(); ++i) copy.words[i].store(words[i], release);
  version_.store(next, std::memory_order_release);
}

void Cell::publish(double value, Micros received, const Words& words) {
  const Copy& now = copies_[version_.load(relaxed) % 2];
  write(value, received, kFresh, now.updates.load(relaxed) + 1, words);
}

void Cell::markStale() {
  Words words{};
  const Sample now = read(&words);
  if (now.state != kFresh) return;
  write(now.value, now.receivedMicros, kStale, now.updates, words);
}

void Cell::reset() {
  wanted_.store(false, relaxed);
  write(0.0, 0, kNeverReceived, 0, {});
}

}  // namespace OrvexLib
