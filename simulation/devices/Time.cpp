#include "simulation/devices/Time.h"

#include <atomic>
#include <mutex>

#include "platform/Platform.h"

namespace OrvexSim::detail {
namespace {

struct Steadied {
  std::mutex mutex;
  Micros last = 0;    // the devices' time last given
  Micros offset = 0;  // the devices' time less the platform's
};

Steadied& steadied() {
  static Steadied* const instance = new Steadied;  // callbacks run until the process ends
  return *instance;
}

}  // namespace

Micros platformNow() {
  const Micros raw = static_cast<Micros>(Platform::nowMicros());
  Steadied& s = steadied();
  std::lock_guard lock(s.mutex);
  if (raw + s.offset < s.last) s.offset = s.last - raw;
  s.last = raw + s.offset;
  return s.last;
}

Micros onPlatformClock(Micros devicesTime) {
  Steadied& s = steadied();
  std::lock_guard lock(s.mutex);
  return devicesTime > s.offset ? devicesTime - s.offset : 0;
}

}  // namespace OrvexSim::detail
