// A reading's cell read while the bus thread writes it: every read is one
// whole publish (value, receive time and words of the same reply), never
// half of one and half of the next, and its state is judged at the time
// given.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "orvexlib/devices/Cell.h"

namespace {

using OrvexLib::Cell;
using OrvexLib::Micros;
using OrvexLib::Words;

TEST(Cell, ReadsAreWholePublishesWhileOneIsWritten) {
  Cell cell;
  cell.reset();
  std::atomic<bool> stop{false};
  std::atomic<std::uint32_t> published{0};
  std::thread writer([&] {
    for (std::uint32_t n = 1; !stop; ++n) {
      cell.publish(n, static_cast<Micros>(n) * 10, static_cast<Micros>(n) * 10 + 5, {n, n + 1, n + 2});
      published = n;
    }
  });
  std::vector<std::thread> readers;
  std::atomic<int> torn{0};
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      std::uint32_t last = 0;
      // At least as many reads, and for as long as the writer (which a loaded
      // machine may start late) has not yet raced them.
      for (int i = 0; i < 100'000 || published < 1000u; ++i) {
        Words words{};
        const OrvexLib::Sample sample = cell.read(&words);
        const auto n = static_cast<std::uint32_t>(sample.value);
        const bool whole = sample.receivedMicros == static_cast<Micros>(n) * 10 &&
                           (n == 0 || (words == Words{n, n + 1, n + 2} && sample.updates == n));
        if (!whole || n < last) ++torn;
        last = n;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  stop = true;
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(published, 1000u) << "the reads raced the writes";
}

TEST(Cell, FreshOnlyUntilItsLimit) {
  Cell cell;
  cell.reset();
  EXPECT_EQ(cell.readAt(0).state, OrvexLib::kNeverReceived);
  cell.publish(3.5, 1000, 1500);
  EXPECT_EQ(cell.readAt(1500).state, OrvexLib::kFresh);
  EXPECT_EQ(cell.readAt(1501).state, OrvexLib::kStale);
  EXPECT_EQ(cell.readAt(1501).value, 3.5) << "the value kept";
  cell.markStale();
  EXPECT_EQ(cell.readAt(1000).state, OrvexLib::kStale) << "no longer polled: stale whatever the time";
}

}  // namespace
