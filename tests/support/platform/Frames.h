// The stand-in platform (standin/platform/) as the suites use it: what the driver
// sent, scripted replies, and a fixture that starts each case on a clean
// stand-in with an empty sleep log.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "tests/support/Sleeps.h"

namespace TestFrames {

// The identifier of `api` for `deviceNumber`.
inline std::uint32_t id(std::uint32_t api, int deviceNumber) {
  return Orvex::identifierBase(api) + static_cast<std::uint32_t>(deviceNumber);
}

// Frames sent by the calling thread (leaves out heartbeat threads' frames).
inline std::vector<HalSim::SentFrame> sentOnThisThread() {
  std::vector<HalSim::SentFrame> mine;
  for (const auto& frame : HalSim::sentFrames()) {
    if (frame.sender == std::this_thread::get_id()) mine.push_back(frame);
  }
  return mine;
}

// Frames sent to one identifier, by any thread.
inline std::vector<HalSim::SentFrame> sentTo(std::uint32_t identifier) {
  std::vector<HalSim::SentFrame> matching;
  for (const auto& frame : HalSim::sentFrames()) {
    if (frame.identifier == identifier) matching.push_back(frame);
  }
  return matching;
}

// Expects that this thread sent exactly these frames, in this order, each with
// 8 data bytes and sent once (period 0).
inline void expectSentOnThisThread(const std::vector<std::uint32_t>& identifiers,
                                   const std::vector<HalSim::Bytes>& data) {
  const auto sent = sentOnThisThread();
  ASSERT_EQ(sent.size(), identifiers.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].identifier, identifiers[i]) << "frame " << i;
    EXPECT_EQ(sent[i].data, data[i]) << "frame " << i;
    EXPECT_EQ(sent[i].length, 8) << "frame " << i;
    EXPECT_EQ(sent[i].periodMs, 0) << "frame " << i;
  }
}

// Queues a reply with status 0 and length 8 for `api` of `deviceNumber`.
inline void reply(std::uint32_t api, int deviceNumber, const HalSim::Bytes& bytes) {
  HalSim::queueReply(id(api, deviceNumber), {0, 8, bytes});
}

// Resets the stand-in (CAN and I2C) and the sleep log before each test.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::reset();
    Sleeps::clear();
  }
};

}  // namespace TestFrames
