// The simulated platform's records (sent frames, opens, reads, I2C transfers)
// keep only their newest entries, so a long simulation runs in flat memory.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace HalSim::detail {

// Entries each record keeps at load and after a reset.
constexpr std::size_t kDefaultRecordLimit = 10'000;

// Entries each record keeps now (HalSim::setRecordLimit).
std::size_t recordLimit();
void setRecordLimit(std::size_t entries);

// Appends `entry` to `record`, dropping the oldest entries beyond the limit.
template <typename Entry>
void keep(std::deque<Entry>& record, Entry entry) {
  record.push_back(std::move(entry));
  const std::size_t limit = recordLimit();
  while (record.size() > limit) record.pop_front();
}

template <typename Entry>
std::vector<Entry> copyOf(const std::deque<Entry>& record) {
  return {record.begin(), record.end()};
}

}  // namespace HalSim::detail
