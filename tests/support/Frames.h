// Reading what the driver sent, and scripting replies, in the simulated platform.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"
#include "sim/platform/HalSim.h"

namespace TestFrames {

// The identifier of `api` for `deviceNumber`.
inline std::uint32_t id(std::uint32_t api, int deviceNumber) {
  return Orvex::identifierBase(api) + static_cast<std::uint32_t>(deviceNumber);
}

// Frames sent by the calling thread (leaves out heartbeat threads' frames).
std::vector<HalSim::SentFrame> sentOnThisThread();
// Frames sent to one identifier, by any thread.
std::vector<HalSim::SentFrame> sentTo(std::uint32_t identifier);

// Queues a reply with status 0 and length 8 for `api` of `deviceNumber`.
void reply(std::uint32_t api, int deviceNumber, const HalSim::Bytes& bytes);

// Resets the simulated platform and the sleep log before each test.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace TestFrames
