/*
 * Filters the simulated platform's record of sent frames by thread or identifier, queues scripted
 * replies, and clears simulator state between tests.
 */
#include "tests/support/Frames.h"

#include "sim/devices/OrvexSim.h"
#include "tests/support/Sleeps.h"

namespace TestFrames {

std::vector<HalSim::SentFrame> sentOnThisThread() {
  std::vector<HalSim::SentFrame> mine;
  for (const auto& frame : HalSim::sentFrames()) {
    if (frame.sender == std::this_thread::get_id()) mine.push_back(frame);
  }
  return mine;
}

std::vector<HalSim::SentFrame> sentTo(std::uint32_t identifier) {
  std::vector<HalSim::SentFrame> matching;
  for (const auto& frame : HalSim::sentFrames()) {
    if (frame.identifier == identifier) matching.push_back(frame);
  }
  return matching;
}

void reply(std::uint32_t api, int deviceNumber, const HalSim::Bytes& bytes) {
  HalSim::queueReply(id(api, deviceNumber), {0, 8, bytes});
}

// A derived fixture that overrides this must call it first, or frames, devices and sleeps left by
// an earlier test stay visible.
void SimTest::SetUp() {
  HalSim::reset();
  OrvexSim::removeAll();
  Sleeps::clear();
}

}  // namespace TestFrames
