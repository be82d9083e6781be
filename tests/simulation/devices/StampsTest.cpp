// The times the simulated controllers' frames carry: a reply the time it was
// sent, however long it waited on the bus, a periodic frame likewise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "simulation/devices/OrvexSim.h"
#include "tests/support/devices/Devices.h"

namespace {

namespace Devices = OrvexSim;
using TestDevices::DeviceTest;

// A receive stamps a reply with the time the controller sent it, on the CAN
// stamps' clock, however long it waited on the bus: a reply taken 30 ms
// later is stamped about 1 ms after its request, not when it was taken. The
// periodic frames likewise carry the time they were sent.
TEST_F(DeviceTest, FramesAreStampedWhenTheControllerSentThem) {
  ASSERT_TRUE(Devices::addQuad(9));
  constexpr std::uint64_t kTicksPerMs = 1000 / Platform::kStampMicros;
  const std::uint64_t sent = Platform::canTime();
  const Orvex::Frame request{};
  Platform::sendFrame(Platform::kBus, TestFrames::id(Orvex::Api::temperatureQuery, 9),
                      request.data());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Orvex::Frame reply{};
  const Platform::Received received =
      Platform::receiveFrame(Platform::kBus, TestFrames::id(Orvex::Api::temperatureReply, 9),
                             reply.data());
  const std::uint64_t taken = Platform::canTime();
  ASSERT_TRUE(Platform::isFrame(received.status));
  EXPECT_GE(received.stamp, sent);
  EXPECT_LE(received.stamp, sent + 20 * kTicksPerMs);
  EXPECT_GE(taken, received.stamp + 10 * kTicksPerMs);

  // The four-channel model sends its encoder frames every 20 ms.
  const std::int32_t handle = Platform::openDevice(Platform::kBus, Orvex::kManufacturer, 9,
                                                   Orvex::kDeviceType);
  Orvex::Frame encoder{};
  const Platform::Latest latest =
      Platform::latestFrame(handle, static_cast<std::int32_t>(Orvex::Api::encoderPeriodic0),
                            encoder.data());
  ASSERT_TRUE(latest.found);
  EXPECT_LE(latest.stamp, Platform::canTime());
  EXPECT_GE(latest.stamp + 25 * kTicksPerMs, Platform::canTime());
  Platform::releaseDevice(handle);
}

}  // namespace
