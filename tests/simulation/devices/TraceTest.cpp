// The CAN trace of the simulated bus: candump log lines, both directions.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Messages.h"
#include "tests/simulation/devices/Requests.h"
#include "tests/support/devices/Devices.h"

namespace Devices = OrvexSim;
namespace Api = Orvex::Api;
using TestDevices::DeviceTest;
using TestRequests::query;
using TestRequests::send;

namespace {

// Unique per process: the test stages run side by side and share the
// temporary folder.
std::string tracePath() {
  return ::testing::TempDir() + "simdev_trace_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(std::random_device{}()) + ".log";
}

std::vector<std::string> lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(file, line);) all.push_back(line);
  return all;
}

// The lines without the time stamp, of frames to or from device `deviceNumber`,
// leaving out the heartbeats and periodic frames that come in between.
std::vector<std::string> exchangeOf(const std::vector<std::string>& all, int deviceNumber) {
  std::vector<std::string> frames;
  for (const std::string& line : all) {
    const std::string frame = line.substr(line.find(')') + 2);
    const unsigned long identifier = std::stoul(frame.substr(5, 8), nullptr, 16);
    const unsigned long api = identifier >> 6 & 0x3FF;
    const bool between = api == Orvex::Api::heartbeatInactive ||
                         api == Orvex::Api::heartbeatActive ||
                         (api >= Orvex::Api::encoderPeriodic0 && api <= Orvex::Api::encoderPeriodic3);
    if ((identifier & 0x3F) == static_cast<unsigned long>(deviceNumber) && !between) {
      frames.push_back(frame);
    }
  }
  return frames;
}

// "(seconds.microseconds) can0 IIIIIIII#DDDDDDDDDDDDDDDD", hex in uppercase.
bool isCandumpLine(const std::string& line) {
  const auto dot = line.find('.');
  const auto close = line.find(") can0 ");
  if (line.empty() || line[0] != '(' || dot == std::string::npos || close != dot + 7) return false;
  const auto digits = [&](std::size_t from, std::size_t to, const char* allowed) {
    if (from >= to) return false;
    return line.substr(from, to - from).find_first_not_of(allowed) == std::string::npos;
  };
  const std::size_t id = close + 7;
  return digits(1, dot, "0123456789") && digits(dot + 1, close, "0123456789") &&
         line.size() == id + 8 + 1 + 16 && digits(id, id + 8, "0123456789ABCDEF") &&
         line[id + 8] == '#' && digits(id + 9, line.size(), "0123456789ABCDEF");
}

}  // namespace

TEST_F(DeviceTest, TraceHoldsRequestsAndRepliesInCandumpFormat) {
  ASSERT_TRUE(Devices::addQuad(5));
  Devices::setTemperature(5, 37.5);
  send(Api::configureFrequency, 5, Orvex::configurationFrame(0, 0));  // before the trace
  const std::string path = tracePath();
  ASSERT_TRUE(Devices::startTrace(path.c_str()));
  EXPECT_EQ(Orvex::temperature(query(Api::temperatureQuery, 5)), 37.5);
  // A reply scripted in the stand-in platform never passes the devices' bus:
  // the request and the controller's own answer are traced.
  TestFrames::reply(Api::deviceNumberReply, 5, {0xAB});
  EXPECT_EQ(Orvex::deviceNumber(query(Api::deviceNumberQuery, 5)), 0xAB);
  send(Api::setMotorSpeed, 5, Orvex::speedFrame(2, -0.25));
  Devices::stopTrace();
  send(Api::disableMotor, 5, Orvex::motorFrame(2));  // after the trace ended

  const std::vector<std::string> all = lines(path);
  for (const std::string& line : all) EXPECT_TRUE(isCandumpLine(line)) << line;
  EXPECT_EQ(exchangeOf(all, 5), (std::vector<std::string>{
                          "can0 020C05C5#0000000000000000",  // temperature query
                          "can0 020C0605#2532000000000000",  // 37 + 50 / 100
                          "can0 020C0005#0000000000000000",  // device number query
                          "can0 020C0045#0500000000000000",  // the controller's answer
                          "can0 020C0385#0219000100000000",  // speed -0.25 on channel 2
                      }));
  std::remove(path.c_str());
}

TEST_F(DeviceTest, TraceToAnUnwritablePathFails) {
  EXPECT_FALSE(Devices::startTrace((::testing::TempDir() + "no/such/folder/trace.log").c_str()));
}

// The time stamp of a candump line, in microseconds.
long long microsOf(const std::string& line) {
  const auto dot = line.find('.');
  return std::stoll(line.substr(1, dot - 1)) * 1000000 + std::stoll(line.substr(dot + 1, 6));
}

// As candump's, the file is in time order: frames sent from several threads,
// the controller's replies and its periodic frames each come after the line
// before them. Half a second of heartbeats, queries from two threads and
// encoder frames.
TEST_F(DeviceTest, TraceLinesAreInTimeOrder) {
  ASSERT_TRUE(Devices::addQuad(5));
  const std::string path = tracePath();
  ASSERT_TRUE(Devices::startTrace(path.c_str()));
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  std::thread heartbeats([&] {
    while (std::chrono::steady_clock::now() < until) {
      send(Api::heartbeatActive, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const auto work = [&](signed char channel) {
    while (std::chrono::steady_clock::now() < until) {
      send(Api::setMotorSpeed, 5, Orvex::speedFrame(channel, 0.5));
      TestRequests::query(Api::speedQuery, 5, Orvex::motorFrame(channel));
    }
  };
  std::thread other(work, 1);
  work(2);
  other.join();
  heartbeats.join();
  Devices::stopTrace();

  const std::vector<std::string> all = lines(path);
  ASSERT_GT(all.size(), 100u);
  for (std::size_t i = 1; i < all.size(); ++i) {
    ASSERT_LE(microsOf(all[i - 1]), microsOf(all[i])) << "line " << i << ": " << all[i];
  }
  std::remove(path.c_str());
}

#if !defined(_WIN32)
// A trace whose writes fail (here a device that is always full) says once on
// standard error that it stopped and why, and writes no more.
TEST_F(DeviceTest, ATraceThatCannotBeWrittenSaysSoOnceAndStops) {
  ASSERT_TRUE(Devices::addQuad(5));
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(Devices::startTrace("/dev/full"));
  for (int i = 0; i < 3; ++i) send(Api::setMotorSpeed, 5, Orvex::speedFrame(0, 0.5));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "CAN trace /dev/full stopped: " + std::string(std::strerror(ENOSPC)) + "\n");
  // Stopped: a new trace starts as usual.
  const std::string path = tracePath();
  ASSERT_TRUE(Devices::startTrace(path.c_str()));
  send(Api::setMotorSpeed, 5, Orvex::speedFrame(0, 0.5));
  Devices::stopTrace();
  EXPECT_EQ(exchangeOf(lines(path), 5).size(), 1u);  // besides its periodic frames
  std::remove(path.c_str());
}
#endif

