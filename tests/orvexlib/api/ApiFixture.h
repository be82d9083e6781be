// The C functions of libOrvexLib.so against the stand-in platform and the
// simulated devices, in real time: each test opens what it needs and closes
// it all at the end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "orvex/OrvexLib.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace ApiTest {

using namespace std::chrono_literals;

inline std::uint32_t id(std::uint32_t api, int number) {
  return Orvex::identifierBase(api) + static_cast<std::uint32_t>(number);
}

// Polls `condition` every 2 ms for up to `timeout`; whether it came true.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = 3000ms) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class Api : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::reset();
    OrvexSim::removeAll();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
  }
  void TearDown() override {
    for (OrvexLib_Handle handle : opened_) OrvexLib_close(handle);
  }

  OrvexLib_Handle quad(int number) { return opened(OrvexLib_openQuad(number, &handle_)); }
  OrvexLib_Handle small(int number) { return opened(OrvexLib_openSmall(number, &handle_)); }
  OrvexLib_Handle board(int port, double volts) {
    return opened(OrvexLib_openBoard(port, volts, &handle_));
  }

  // Reads until the reading is fresh with a value `accept` takes.
  static bool freshWith(OrvexLib_Handle handle, int reading, int index,
                        const std::function<bool(double)>& accept) {
    return eventually([&] {
      OrvexLib_Sample sample{};
      return OrvexLib_read(handle, reading, index, &sample) == ORVEXLIB_OK &&
             sample.state == ORVEXLIB_FRESH && accept(sample.value);
    });
  }

 private:
  OrvexLib_Handle opened(OrvexLib_Status status) {
    EXPECT_EQ(status, ORVEXLIB_OK) << OrvexLib_statusText(status);
    if (status != ORVEXLIB_OK) return 0;
    opened_.push_back(handle_);
    return handle_;
  }
  OrvexLib_Handle handle_ = 0;
  std::vector<OrvexLib_Handle> opened_;
};

}  // namespace ApiTest
