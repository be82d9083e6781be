// Both controller models in one process: each model, and its encoder, keeps
// the device number of its own last create.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "protocol/Catalogue.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/platform/Frames.h"

namespace {

namespace Api = Orvex::Api;
using TestFrames::id;

// Opens a small and a quad controller in one process and checks, from the identifiers of the
// frames sent, which device number each model's calls go to. The device numbers and tasks are
// static and outlive a test, so SetUp clears them first.
class TwoModels : public TestFrames::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    OrvexQuadJNI::deviceID = 0;
    OrvexQuadJNI::task = nullptr;
    OrvexSmallJNI::deviceID = 0;
    OrvexSmallJNI::task = nullptr;
  }

  // A member, so that nanosleep stays instant for the whole test body.
  const Sleeps::Instant instant_;
};

TEST_F(TwoModels, EachKeepsTheDeviceNumberOfItsOwnLastCreate) {
  CapturedStdout out;
  bool stop = false;
  ASSERT_NE(OrvexSmallJNI::c_OrvexSmall_create(5, 100, stop), 0);
  ASSERT_NE(OrvexQuadJNI::c_OrvexQuad_create(9, 100, stop, 0), 0);
  EXPECT_EQ(OrvexSmallJNI::deviceID, 5);
  // Created after the quad: with shared state, the quad's number would now be 6, not 9.
  ASSERT_NE(OrvexSmallJNI::c_OrvexSmall_create(6, 100, stop), 0);
  EXPECT_EQ(OrvexQuadJNI::deviceID, 9);
  HalSim::clearSentFrames();

  OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(1, 0.5);
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1, 0, 0.5);
  OrvexSmallJNI::c_OrvexSmall_getID(1);
  OrvexQuadJNI::c_OrvexQuad_getID(1);
  // The encoder calls take no device number; they must pick up 6 and 9 from the controllers'
  // creates.
  OrvexSmallEncoderJNI::c_OrvexSmallEncoder_resetEncoder(1);
  OrvexQuadEncoderJNI::c_OrvexQuadEncoder_resetEncoder(1, 0);

  std::vector<std::uint32_t> identifiers;
  // Heartbeat threads send at moments of their own, so an exact list is possible for this thread's
  // frames alone.
  for (const auto& frame : TestFrames::sentOnThisThread()) identifiers.push_back(frame.identifier);
  EXPECT_EQ(identifiers,
            (std::vector<std::uint32_t>{id(Api::setMotorSpeed, 6), id(Api::setMotorSpeed, 9),
                                        id(Api::deviceNumberQuery, 6),
                                        id(Api::deviceNumberQuery, 9), id(Api::resetEncoder, 6),
                                        id(Api::resetEncoder, 9)}));
}

}  // namespace
