// The latest-frame read's cache, as WPILib's desktop platform keeps it: per
// handle and identifier, the last frame a read received. When a read receives
// none, the kept frame answers; a released handle forgets its frames. Frame is
// the generation's form of a received frame.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace HalSim::detail {

template <typename Frame>
class LatestCache {
 public:
  // After a read's receive: keeps `frame` if `status` says one came (0);
  // otherwise gives the kept frame in `frame` and sets `status` to 0. False
  // when neither came nor is kept (`frame` and `status` are left as they are).
  bool settle(std::int32_t handle, std::uint32_t identifier, Frame& frame, std::int32_t& status) {
    std::lock_guard lock(mutex_);
    if (status == 0) {
      frames_[{handle, identifier}] = frame;
      return true;
    }
    const auto kept = frames_.find({handle, identifier});
    if (kept == frames_.end()) return false;
    frame = kept->second;
    status = 0;
    return true;
  }

  void forget(std::int32_t handle) {
    std::lock_guard lock(mutex_);
    std::erase_if(frames_, [handle](const auto& entry) { return entry.first.first == handle; });
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<std::int32_t, std::uint32_t>, Frame> frames_;
};

// The one cache of a generation's frame form, never destroyed: reads may come
// until the process ends.
template <typename Frame>
LatestCache<Frame>& latestCacheOf() {
  static auto* const cache = new LatestCache<Frame>;
  return *cache;
}

}  // namespace HalSim::detail
