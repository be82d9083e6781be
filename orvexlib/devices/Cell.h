// One reading of a device as callers see it: its latest value (or the words
// of a text), when that arrived, until when it counts as fresh, and its
// state. The bus thread is the only writer; any number of threads read at
// once, without a lock and without ever waiting for the writer: it writes
// the copy readers are not told to read, then publishes it, so a read
// retries only when a new value came while it copied.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "orvexlib/devices/Micros.h"

namespace OrvexLib {

enum State : std::int32_t { kNeverReceived = 0, kFresh = 1, kStale = 2 };

// What a reading holds; the layout of the C header's OrvexLib_Sample.
struct Sample {
  double value;
  Micros receivedMicros;
  std::int32_t state;
  std::uint32_t updates;
};

// The raw words of a text reading (firmware, hardware, serial number).
using Words = std::array<std::uint32_t, 3>;

class Cell {
 public:
  // A consistent copy of the reading as stored; `words` gets the text's
  // words. A stored fresh state may be out of date: read(now, ...) judges it.
  Sample read() const { return read(nullptr); }
  Sample read(Words* words) const;
  // The same, fresh only while `now` (the platform's clock) is within the
  // limit the bus thread gave it: a bus thread that could not run never
  // leaves an old value fresh.
  Sample readAt(Micros now, Words* words = nullptr) const;

  // Marks the reading read, which keeps it polled. Writes only when the bus
  // thread has taken the last mark, about once a round.
  void markRead() {
    if (!wanted_.load(std::memory_order_relaxed)) wanted_.store(true, std::memory_order_relaxed);
  }
  // Bus thread: whether it was read since the last call.
  bool takeRead() {
    if (!wanted_.load(std::memory_order_relaxed)) return false;
    wanted_.store(false, std::memory_order_relaxed);
    return true;
  }

  // Bus thread: a reply taken, received at `received`; the reading is fresh
  // until `freshUntil` (both on the platform's clock).
  void publish(double value, Micros received, Micros freshUntil, const Words& words = {});
  // Bus thread: a fresh reading becomes stale, its value kept (one never
  // received stays so).
  void markStale();
  // Bus thread or an open: never received, value 0.
  void reset();

 private:
  struct Copy {
    std::atomic<double> value{0.0};
    std::atomic<Micros> received{0};
    std::atomic<Micros> freshUntil{0};
    std::atomic<std::int32_t> state{kNeverReceived};
    std::atomic<std::uint32_t> updates{0};
    std::array<std::atomic<std::uint32_t>, 3> words{};
  };
  struct Taken {
    Sample sample;
    Micros freshUntil;
  };

  Taken take(Words* words) const;
  void write(const Taken& taken, const Words& words);

  std::atomic<std::uint32_t> version_{0};  // copies_[version_ % 2] is published
  std::atomic<bool> wanted_{false};
  Copy copies_[2];
};

// Bus or board thread: takes a caller's read mark. A reading is polled from
// a read until nobody read it for `expiry`; one no longer polled keeps its
// value, stale. Whether its being polled changed.
bool followReads(Cell& cell, Micros& lastRead, bool& polled, Micros now, Micros expiry);

}  // namespace OrvexLib
