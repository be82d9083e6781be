// Both controller models used from several threads at once, as Java robot code
// does: commands and queries race with creates and destroys, with the
// heartbeat threads and with a thread reading the sensor. Afterwards every frame on the bus must still be well
// formed. Run under ThreadSanitizer, this also shows that the module state and
// the heartbeat bookkeeping are free of data races.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "simulation/devices/OrvexSim.h"
#include "protocol/Catalogue.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/sensor/VenliDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"
#include "tests/support/devices/Devices.h"
#include "tests/support/platform/Frames.h"
#include "tests/support/RedirectedStdout.h"
#include "tests/support/Sleeps.h"

namespace {

using namespace Orvex::Api;

// What the library may put on the bus: commands, requests and heartbeats.
// Replies and periodic frames come from the controllers only.
const std::set<std::uint32_t> kSentApis{
    deviceNumberQuery, firmwareQuery,     hardwareQuery, serialQuery,      configureFrequency,
    frequencyQuery,    disableMotor,      setMotorSpeed, currentQuery,     encoderCountQuery,
    resetEncoder,      heartbeatInactive, heartbeatActive, temperatureQuery, speedQuery};

// Device numbers the creates below use; every frame must go to one of them.
const std::vector<std::int16_t> kQuadDevices{1, 17, 63};
const std::vector<std::int16_t> kSmallDevices{2, 33, 62};

// The command and query threads work until the lifecycle thread is done, at
// most this many rounds each.
constexpr int kCommandRounds = 2000;
constexpr int kQueryRounds = 40;  // each round is several queries
// Creates per model, each starting a heartbeat thread, some 30 ms apart so
// that the heartbeats beat while the others work.
constexpr int kLifecycleRounds = 6;

std::atomic<bool> lifecycleDone{false};
bool working(int round, int rounds) {
  return round < rounds && !lifecycleDone.load(std::memory_order_relaxed);
}

class ConcurrencyTest : public TestDevices::DeviceTest {
 protected:
  // A bus where controllers answer some of the queries and not others, on a
  // robot being enabled and disabled.
  void answerSomeQueries(int rounds) {
    for (int round = 0; round < rounds; ++round) {
      HalSim::setSystemActive(round % 2 == 0 ? HalSim::SystemActive::Active
                                             : HalSim::SystemActive::Inactive);
      for (std::int16_t device : kQuadDevices) {
        TestFrames::reply(currentReply, device, {3, 7});
        TestFrames::reply(speedReply, device, {16, 39});
      }
      for (std::int16_t device : kSmallDevices) {
        TestFrames::reply(currentReply, device, {255, 255});
        TestFrames::reply(encoderCountReply, device, {255, 255, 255, 255});
      }
    }
  }

  std::atomic<bool> resultOutOfRange{false};
  void expectWithin(double value, double low, double high) {
    if (!(value >= low && value <= high)) resultOutOfRange = true;
  }
};

void runQuadCommands(int seed) {
  for (int round = 0; working(round, kCommandRounds); ++round) {
    const auto motor = static_cast<signed char>((seed + round) % 4);
    OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(1, motor, (round % 21 - 10) / 10.0);
    OrvexQuadJNI::c_OrvexQuad_configureMotor(1, 1000 * round, motor);
    OrvexQuadJNI::c_OrvexQuad_disableMotor(1, motor);
    OrvexQuadEncoderJNI::c_OrvexQuadEncoder_resetEncoder(1, motor);
  }
}

void runSmallCommands() {
  for (int round = 0; working(round, kCommandRounds); ++round) {
    OrvexSmallJNI::c_OrvexSmall_setMotorSpeed(1, (round % 21 - 10) / 10.0);
    OrvexSmallJNI::c_OrvexSmall_configureMotor(1, 1000 * round);
    OrvexSmallJNI::c_OrvexSmall_disableMotor(1);
    OrvexSmallEncoderJNI::c_OrvexSmallEncoder_resetEncoder(1);
  }
}

// Create and destroy controllers of both models while the other threads work.
void runLifecycle() {
  for (int round = 0; round < kLifecycleRounds; ++round) {
    bool stop = true;
    const std::int16_t quadDevice = kQuadDevices[static_cast<std::size_t>(round) % 3];
    const std::int16_t smallDevice = kSmallDevices[static_cast<std::size_t>(round) % 3];
    const std::int32_t quad =
        OrvexQuadJNI::c_OrvexQuad_create(quadDevice, 20000, stop, static_cast<signed char>(round % 4));
    const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(smallDevice, 15000, stop);
    OrvexQuadJNI::c_OrvexQuad_destroy(quad);
    OrvexSmallJNI::c_OrvexSmall_destroy(small);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  lifecycleDone = true;
}

TEST_F(ConcurrencyTest, CommandsQueriesCreatesAndDestroysOfBothModelsKeepFramesWellFormed) {
  DiscardedStdout quiet;  // missing replies print error lines from every thread
  bool stop = false;
  const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(kQuadDevices[0], 1000, stop, 0);
  const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(kSmallDevices[0], 1000, stop);
  ASSERT_NE(quad, 0);
  ASSERT_NE(small, 0);
  std::array<std::int32_t, 4> quietReadings{};
  {
    Sleeps::Instant instant;
    OrvexSim::setBoardConnected(true);
    for (int input = 0; input < 4; ++input) OrvexSim::setBoardVoltage(input, 0.5 + input);
    ASSERT_EQ(VenliJNI::c_initializeI2C(5.0f), 1);
    for (unsigned char channel = 0; channel < 4; ++channel) {
      quietReadings[channel] = VenliJNI::c_getRawValue(channel);
    }
  }

  std::vector<std::thread> threads;
  threads.emplace_back(runQuadCommands, 0);
  threads.emplace_back(runQuadCommands, 1);
  threads.emplace_back(runSmallCommands);
  threads.emplace_back(runLifecycle);
  threads.emplace_back([this] { answerSomeQueries(kQueryRounds); });
  threads.emplace_back([this, quad] {
    Sleeps::Instant instant;
    for (int round = 0; working(round, kQueryRounds); ++round) {
      const auto motor = static_cast<signed char>(round % 4);
      expectWithin(OrvexQuadJNI::c_OrvexQuad_getCurrent(quad, motor), 0, 257.55);
      expectWithin(OrvexQuadJNI::c_OrvexQuad_getRPM(quad, motor), 0, 65535);
      expectWithin(OrvexQuadJNI::c_OrvexQuad_getControllerTemp(quad), 0, 257.55);
      expectWithin(OrvexQuadJNI::c_OrvexQuad_getID(quad), 0, 255);
      double distance = 1;
      expectWithin(OrvexQuadEncoderJNI::c_OrvexQuadEncoder_getEncoderDistance(quad, motor, 0.5,
                                                                              0, distance),
                   -1073741824.0, 1073741823.5);
      if (OrvexQuadJNI::c_OrvexQuad_getSerialNumber(quad).size() != 26) resultOutOfRange = true;
    }
  });
  threads.emplace_back([this, small] {
    Sleeps::Instant instant;
    for (int round = 0; working(round, kQueryRounds); ++round) {
      expectWithin(OrvexSmallJNI::c_OrvexSmall_getCurrent(small), 0, 510);
      expectWithin(OrvexSmallJNI::c_OrvexSmall_getFrequency(small), 0, 255);
      double distance = 1;
      expectWithin(OrvexSmallEncoderJNI::c_OrvexSmallEncoder_getEncoderDistance(small, 2.0, 0,
                                                                                distance),
                   -4294967296.0, 4294967294.0);
      if (OrvexSmallJNI::c_OrvexSmall_getFirmwareVersion(small).rfind("Firmware Version: [", 0) !=
          0) {
        resultOutOfRange = true;
      }
    }
  });
  // The sensor beside all this: one reader, since its conversions are three
  // transfers each that callers serialise. It uses the I2C bus only, so its
  // readings must be those of a quiet bus.
  threads.emplace_back([this, &quietReadings] {
    Sleeps::Instant instant;
    for (int round = 0; working(round, kQueryRounds); ++round) {
      const auto channel = static_cast<unsigned char>(round % 4);
      if (VenliJNI::c_getRawValue(channel) != quietReadings[channel]) resultOutOfRange = true;
    }
  });
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(resultOutOfRange);

  const std::set<int> devices{kQuadDevices[0], kQuadDevices[1], kQuadDevices[2],
                              kSmallDevices[0], kSmallDevices[1], kSmallDevices[2]};
  const std::vector<HalSim::SentFrame> sent = HalSim::sentFrames();
  // At least the configuration frames of the two creates before the threads
  // and of the 2 x 6 in the lifecycle thread.
  EXPECT_GE(sent.size(), std::size_t{2} * (1 + kLifecycleRounds));
  int malformed = 0;
  for (const HalSim::SentFrame& frame : sent) {
    const std::uint32_t id = frame.identifier;
    const bool wellFormed = frame.length == 8 && frame.periodMs == 0 && id <= 0x1FFFFFFFu &&
                            (id >> 24) == 2 && ((id >> 16) & 0xFF) == 12 &&
                            kSentApis.count((id >> 6) & 0x3FF) == 1 &&
                            devices.count(static_cast<int>(id & 0x3F)) == 1 &&
                            frame.data[4] == 0 && frame.data[5] == 0 && frame.data[6] == 0 &&
                            frame.data[7] == 0;
    if (!wellFormed && ++malformed <= 5) {
      ADD_FAILURE() << "malformed frame: identifier 0x" << std::hex << id << std::dec
                    << ", length " << int{frame.length} << ", period " << frame.periodMs;
    }
  }
  EXPECT_EQ(malformed, 0);
}

}  // namespace
