#include "orvexlib/devices/Cell.h"

namespace OrvexLib {
namespace {

constexpr auto relaxed = std::memory_order_relaxed;

}  // namespace

Sample Cell::read(Words* words) const {
  for (;;) {
    const std::uint32_t version = version_.load(std::memory_order_acquire);
    const Copy& copy = copies_[version % 2];
    const Sample sample{copy.value.load(relaxed), copy.received.load(relaxed),
                        copy.state.load(relaxed), copy.updates.load(relaxed)};
    if (words != nullptr) {
      for (std::size_t i = 0; i < words->size(); ++i) (*words)[i] = copy.words[i].load(relaxed);
    }
    // The copy read is whole unless the writer went on to publish the other
    // and then began to rewrite this one.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (version_.load(relaxed) == version) return sample;
  }
}

void Cell::write(double value, Micros received, std::int32_t state, std::uint32_t updates,
                 const Words& words) {
  const std::uint32_t next = version_.load(relaxed) + 1;
  Copy& copy = copies_[next % 2];
  copy.value.store(value, relaxed);
  copy.received.store(received, relaxed);
  copy.state.store(state, relaxed);
  copy.updates.store(updates, relaxed);
  for (std::size_t i = 0; i < words.size(); ++i) copy.words[i].store(words[i], relaxed);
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
