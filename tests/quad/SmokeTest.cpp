/*
 * Walks the four-channel driver through one create, one answered query and one unanswered query on
 * the simulated bus, checking the frame sent, the values returned and the message printed.
 */
#include <gtest/gtest.h>

#include "quad/OrvexQuadDriver.h"
#include "tests/support/Frames.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"

using TestFrames::SimTest;

TEST_F(SimTest, CreateSendsConfigurationAndQueryReadsByte0) {
  CapturedStdout out;
  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(5, 20000, stop, 2);
  EXPECT_NE(handle, 0);
  EXPECT_FALSE(stop);
  const auto sent = TestFrames::sentOnThisThread();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].identifier, TestFrames::id(Orvex::Api::configureFrequency, 5));
  // Motor 2, then 20000 (0x4E20) low byte first: 0x20 is 32 and 0x4E is 78.
  EXPECT_EQ(sent[0].data, (HalSim::Bytes{2, 32, 78, 0, 0, 0, 0, 0}));
  Sleeps::Instant instant;
  TestFrames::reply(Orvex::Api::deviceNumberReply, 5, {200, 1});
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getID(handle), 200);
  EXPECT_EQ(OrvexQuadJNI::c_OrvexQuad_getFrequency(handle), 0);
  EXPECT_EQ(out.text(), "Motor frequency could not be obtained\n");
}
