/*
 * Sets up simulated four-channel controllers and drives them through the device API. openQuads
 * returns the handles that readAll, loop and close then work on, and loop repeats readAll at a
 * fixed pace on the calling thread. close removes the whole simulated set, not just the devices
 * behind the given handles.
 */
#include "bench/support/Fleet.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "simulation/devices/OrvexSim.h"

namespace Fleet {
namespace {

struct Reading {
  int reading;
  int channels;
};
// The channel counts add up to 4 + 4 + 1 + 4 + 4 = 17 reads for each controller in a pass of
// readAll.
constexpr Reading kReadings[] = {{ORVEXLIB_READING_CURRENT_AMPS, 4}, {ORVEXLIB_READING_SPEED_RPM, 4},
                                 {ORVEXLIB_READING_TEMPERATURE_CELSIUS, 1}, {ORVEXLIB_READING_ENCODER_TICKS, 4},
                                 {ORVEXLIB_READING_ENCODER_DISTANCE, 4}};

}  // namespace

std::vector<OrvexLib_Handle> openQuads(int count) {
  std::vector<OrvexLib_Handle> handles;
  for (int number = 1; number <= count; ++number) {
    OrvexSim::addQuad(number);
    OrvexLib_Handle handle = 0;
    if (const OrvexLib_Status status = OrvexLib_openQuad(number, &handle); status != ORVEXLIB_OK) {
      std::fprintf(stderr, "open of %d failed: %s\n", number, OrvexLib_statusText(status));
      std::exit(1);
    }
    handles.push_back(handle);
  }
  return handles;
}

void close(const std::vector<OrvexLib_Handle>& handles) {
  // Handles are closed while their simulated devices still exist.
  for (const OrvexLib_Handle handle : handles) OrvexLib_close(handle);
  OrvexSim::removeAll();
}

void readAll(const std::vector<OrvexLib_Handle>& handles) {
  for (const OrvexLib_Handle handle : handles) {
    for (const Reading& reading : kReadings) {
      for (int channel = 0; channel < reading.channels; ++channel) {
        OrvexLib_Sample sample{};
        // The status and sample are dropped, so a failed read does not end the pass.
        OrvexLib_read(handle, reading.reading, channel, &sample);
      }
    }
  }
}

void loop(const std::vector<OrvexLib_Handle>& handles, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Start times are fixed in advance: 0.05 s gives passes at 0, 20 and 40 ms and returns at about
  // 60 ms. After a pass longer than 20 ms the sleep returns at once, until the loop has caught up.
  for (auto next = Clock::now(); next < end; next += std::chrono::milliseconds(20)) {
    readAll(handles);
    std::this_thread::sleep_until(next + std::chrono::milliseconds(20));
  }
}

}  // namespace Fleet
