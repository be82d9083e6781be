// The stand-in's I2C bus through the platform calls: transfers run the port's
// simulation callbacks and return 0, as on WPILib's desktop platform, and the
// test controls (recording, queued reads, failures, an unacknowledged bus)
// act before them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/HalSimShared.h"
#include "platform/Platform.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/I2cBus.h"

namespace {

using HalSim::I2c::Kind;
using HalSim::I2c::kTransferFailed;
using TestI2c::BusTest;
using TestI2c::Bytes;
using TestI2c::kBoardAddress;
using TestI2c::kBoardPort;
using TestI2c::readBoard;
using TestI2c::writeBoard;

// A device on one port, through the simulation callbacks as a device library
// registers them: it keeps every byte written and answers reads with `fill`.
class CallbackDevice {
 public:
  explicit CallbackDevice(std::int32_t port, std::uint8_t fill = 0x5A) : port_(port), fill_(fill) {
    writeUid_ = HALSIM_RegisterI2CWriteCallback(port, onWrite, this);
    readUid_ = HALSIM_RegisterI2CReadCallback(port, onRead, this);
  }
  ~CallbackDevice() {
    HALSIM_CancelI2CWriteCallback(port_, writeUid_);
    HALSIM_CancelI2CReadCallback(port_, readUid_);
  }
  CallbackDevice(const CallbackDevice&) = delete;
  CallbackDevice& operator=(const CallbackDevice&) = delete;

  Bytes written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  int reads() const { return reads_.load(); }

 private:
  static void onWrite(const char*, void* param, const unsigned char* buffer, unsigned int count) {
    auto* self = static_cast<CallbackDevice*>(param);
    std::lock_guard lock(self->mutex_);
    self->written_.insert(self->written_.end(), buffer, buffer + count);
  }
  static void onRead(const char*, void* param, unsigned char* buffer, unsigned int count) {
    auto* self = static_cast<CallbackDevice*>(param);
    ++self->reads_;
    for (unsigned int i = 0; i < count; ++i) buffer[i] = self->fill_;
  }

  std::int32_t port_;
  std::uint8_t fill_;
  std::int32_t writeUid_;
  std::int32_t readUid_;
  std::mutex mutex_;
  Bytes written_;
  std::atomic<int> reads_{0};
};

TEST_F(BusTest, TransfersAreRecordedInOrder) {
  const auto start = HalSim::Clock::now();
  CallbackDevice device(kBoardPort);
  writeBoard({1, 0x85, 0x83});
  readBoard(2);
  Platform::writeI2c(2, kBoardAddress, Bytes{7}.data(), 1);
  const auto transfers = HalSim::I2c::transfers();
  ASSERT_EQ(transfers.size(), 3u);
  EXPECT_EQ(transfers[0].kind, Kind::Write);
  EXPECT_EQ(transfers[0].port, kBoardPort);
  EXPECT_EQ(transfers[0].address, kBoardAddress);
  EXPECT_EQ(transfers[0].count, 3);
  EXPECT_EQ(transfers[0].bytes, (Bytes{1, 0x85, 0x83}));
  EXPECT_EQ(transfers[0].result, 0);
  EXPECT_EQ(transfers[1].kind, Kind::Read);
  EXPECT_EQ(transfers[1].count, 2);
  EXPECT_EQ(transfers[1].bytes, (Bytes{0x5A, 0x5A}));  // what the device put there
  EXPECT_EQ(transfers[1].result, 0);
  EXPECT_EQ(transfers[2].port, 2);
  EXPECT_EQ(transfers[2].result, kTransferFailed);
  EXPECT_LE(start, transfers[0].time);
  EXPECT_LE(transfers[0].time, transfers[1].time);
  EXPECT_LE(transfers[1].time, transfers[2].time);
  EXPECT_EQ(transfers[0].caller, std::this_thread::get_id());
  HalSim::I2c::clearTransfers();
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
}

TEST_F(BusTest, PortCallsAreRecorded) {
  // The open's status, which the driver's interface does not pass on.
  std::int32_t status = 5;
  HAL_InitializeI2C(1, &status);
  EXPECT_EQ(status, 0);
  Platform::openI2c(0);
  Platform::closeI2c(1);
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(HalSim::I2c::closedPorts(), std::vector<std::int32_t>{1});
}

// The bus's records keep their newest entries, as the CAN records do.
TEST_F(BusTest, RecordsKeepTheirNewestEntriesUpToTheLimit) {
  HalSim::setRecordLimit(2);
  std::int32_t status = 0;
  for (std::uint8_t i = 1; i <= 4; ++i) {
    writeBoard({i});
    HAL_InitializeI2C(i, &status);
    HAL_CloseI2C(i);
  }
  const auto transfers = HalSim::I2c::transfers();
  ASSERT_EQ(transfers.size(), 2u);
  EXPECT_EQ(transfers[0].bytes, Bytes{3});
  EXPECT_EQ(transfers[1].bytes, Bytes{4});
  EXPECT_EQ(HalSim::I2c::openedPorts(), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(HalSim::I2c::closedPorts(), (std::vector<std::int32_t>{3, 4}));
  HalSim::reset();
}

// As on WPILib's desktop platform: a transfer on port 0 or 1 is done whether
// or not anything answers it, and nothing sees the address.
TEST_F(BusTest, TransfersSucceedWithoutADeviceAndWhateverTheAddress) {
  for (const std::int32_t port : {0, 1}) {
    for (const std::int32_t address : {kBoardAddress, 0x49, 0}) {
      SCOPED_TRACE(testing::Message() << "port " << port << ", address " << address);
      std::uint8_t byte = 0xAA;
      EXPECT_EQ(Platform::writeI2c(port, address, &byte, 1), 0);
      EXPECT_EQ(Platform::readI2c(port, address, &byte, 1), 0);
      EXPECT_EQ(byte, 0xAA);  // nobody answered: the buffer is as it was
    }
  }
  CallbackDevice device(kBoardPort);
  std::uint8_t byte = 0;
  EXPECT_EQ(Platform::readI2c(kBoardPort, 0x17, &byte, 1), 0);
  EXPECT_EQ(byte, 0x5A);
  EXPECT_EQ(Platform::readI2c(0, kBoardAddress, &byte, 1), 0);
  EXPECT_EQ(device.reads(), 1);  // port 0's read is not port 1's
}

TEST_F(BusTest, PortsThePlatformLacksFailWithoutCallbacks) {
  CallbackDevice device(kBoardPort);
  std::uint8_t byte = 0xAA;
  for (const std::int32_t port : {-1, 2, 1000}) {
    EXPECT_EQ(Platform::writeI2c(port, kBoardAddress, &byte, 1), kTransferFailed) << port;
    EXPECT_EQ(Platform::readI2c(port, kBoardAddress, &byte, 1), kTransferFailed) << port;
  }
  EXPECT_EQ(byte, 0xAA);
  EXPECT_TRUE(device.written().empty());
  EXPECT_EQ(device.reads(), 0);
}

TEST_F(BusTest, QueuedBytesAnswerInsteadOfTheCallbacks) {
  CallbackDevice device(kBoardPort);
  HalSim::I2c::queueRead({1, 2, 3});
  HalSim::I2c::queueRead({4});
  EXPECT_EQ(readBoard(2), (Bytes{1, 2}));           // the third byte is dropped
  EXPECT_EQ(readBoard(3), (Bytes{4, 0xAA, 0xAA}));  // short: the rest stays
  EXPECT_EQ(device.reads(), 0);
  EXPECT_EQ(readBoard(2), (Bytes{0x5A, 0x5A}));  // then the device
  EXPECT_EQ(device.reads(), 1);
  // Queued bytes answer on any port.
  HalSim::I2c::queueRead({5, 6});
  std::uint8_t bytes[2] = {};
  EXPECT_EQ(Platform::readI2c(0, 0x10, bytes, 2), 0);
  EXPECT_EQ(bytes[1], 6);
}

TEST_F(BusTest, ChosenTransfersFailWithoutCallbacksOrQueuedBytes) {
  CallbackDevice device(kBoardPort);
  HalSim::I2c::queueRead({9, 9});
  HalSim::I2c::failNext(Kind::Read);
  HalSim::I2c::failNext(Kind::Write);
  HalSim::I2c::failNext(Kind::Write);
  std::int32_t result = 0;
  EXPECT_EQ(readBoard(2, &result), (Bytes{0xAA, 0xAA}));
  EXPECT_EQ(result, kTransferFailed);
  EXPECT_EQ(readBoard(2), (Bytes{9, 9}));  // the failed read took nothing
  EXPECT_EQ(writeBoard({1, 2}), kTransferFailed);
  EXPECT_EQ(writeBoard({3, 4}), kTransferFailed);
  EXPECT_TRUE(device.written().empty());
  EXPECT_EQ(writeBoard({5, 6}), 0);
  EXPECT_EQ(device.written(), (Bytes{5, 6}));
  EXPECT_EQ(device.reads(), 0);
}

TEST_F(BusTest, UnacknowledgedTransfersAllFailAndKeepWhatIsScripted) {
  CallbackDevice device(kBoardPort);
  HalSim::I2c::queueRead({7});
  HalSim::I2c::failNext(Kind::Write);
  HalSim::I2c::setAcknowledged(false);
  std::int32_t result = 0;
  EXPECT_EQ(readBoard(2, &result), (Bytes{0xAA, 0xAA}));
  EXPECT_EQ(result, kTransferFailed);
  EXPECT_EQ(writeBoard({1, 2, 3}), kTransferFailed);
  EXPECT_EQ(writeBoard({}), kTransferFailed);
  EXPECT_TRUE(device.written().empty());
  EXPECT_EQ(device.reads(), 0);
  EXPECT_EQ(HalSim::I2c::transfers().size(), 3u);
  HalSim::I2c::setAcknowledged(true);
  EXPECT_EQ(readBoard(1), Bytes{7});
  EXPECT_EQ(writeBoard({1}), kTransferFailed);  // the failure asked for before
  EXPECT_EQ(writeBoard({1}), 0);
}

TEST_F(BusTest, InvalidArgumentsFailWithoutCallbacks) {
  CallbackDevice device(kBoardPort);
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, nullptr, 2), kTransferFailed);
  std::uint8_t byte = 0;
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 0), kTransferFailed);
  EXPECT_EQ(Platform::writeI2c(kBoardPort, kBoardAddress, nullptr, 2), kTransferFailed);
  EXPECT_EQ(Platform::writeI2c(kBoardPort, kBoardAddress, &byte, -1), kTransferFailed);
  EXPECT_TRUE(device.written().empty());
  EXPECT_EQ(device.reads(), 0);
  EXPECT_EQ(HalSim::I2c::transfers().size(), 4u);
}

TEST_F(BusTest, RecordingCanBeSwitchedOff) {
  CallbackDevice device(kBoardPort);
  HalSim::I2c::setRecording(false);
  writeBoard({1, 2});
  Platform::openI2c(1);
  EXPECT_TRUE(HalSim::I2c::transfers().empty());
  EXPECT_TRUE(HalSim::I2c::openedPorts().empty());
  EXPECT_EQ(device.written(), (Bytes{1, 2}));  // the device still sees the bus
  HalSim::I2c::setRecording(true);
  readBoard(1);
  EXPECT_EQ(HalSim::I2c::transfers().size(), 1u);
}

TEST_F(BusTest, ResetRestoresTheBusAsAtLoad) {
  CallbackDevice device(kBoardPort);
  HalSim::I2c::setAcknowledged(false);
  HalSim::I2c::queueRead({1});
  HalSim::I2c::failNext(Kind::Read);
  HalSim::I2c::failNext(Kind::Write);
  HalSim::I2c::setRecording(false);
  writeBoard({1});
  HalSim::I2c::reset();
  EXPECT_EQ(writeBoard({2}), 0);
  EXPECT_EQ(readBoard(1), Bytes{0x5A});  // no queued byte, no failure left
  EXPECT_EQ(device.written(), Bytes{2});  // the callbacks stayed registered
  EXPECT_EQ(HalSim::I2c::transfers().size(), 2u);
}

TEST_F(BusTest, PlatformFaultsCoverI2cCalls) {
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReadI2C);
  std::uint8_t byte = 0;
  EXPECT_THROW(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 1), std::runtime_error);
  EXPECT_EQ(Platform::readI2c(kBoardPort, kBoardAddress, &byte, 1), 0);
}

TEST_F(BusTest, ConcurrentUseIsSafe) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  CallbackDevice device(kBoardPort);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kRounds; ++i) {
        writeBoard({static_cast<std::uint8_t>(t)});
        if (i % 10 == 0) HalSim::I2c::queueRead({1});
        readBoard(2);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(HalSim::I2c::transfers().size(), std::size_t{2 * kThreads * kRounds});
  EXPECT_EQ(device.written().size(), std::size_t{kThreads * kRounds});
}

struct Seen {
  std::vector<bool> initialized;
  std::vector<int> reads;  // which callback ran, in order
};

void onInitialized(const char*, void* param, const HAL_Value* value) {
  static_cast<Seen*>(param)->initialized.push_back(value->data.v_boolean != 0);
}

// The first read callback fills the buffer; the second sees what it left.
void firstRead(const char*, void* param, unsigned char* buffer, unsigned int count) {
  static_cast<Seen*>(param)->reads.push_back(1);
  if (count > 0) buffer[0] = 0x11;
}

void secondRead(const char*, void* param, unsigned char* buffer, unsigned int count) {
  static_cast<Seen*>(param)->reads.push_back(2);
  if (count > 1) buffer[1] = static_cast<unsigned char>(buffer[0] + 1);
}

// The port's callbacks as WPILib keeps them: Initialized told of the port
// opening and closing (and at once, if asked), the Read callbacks in the order
// registered on the caller's buffer, none on a port the platform lacks.
TEST_F(BusTest, CallbacksFollowThePortAndRunInRegistrationOrder) {
  Seen seen;
  const std::int32_t init =
      HALSIM_RegisterI2CInitializedCallback(kBoardPort, onInitialized, &seen, 1);
  const std::int32_t first = HALSIM_RegisterI2CReadCallback(kBoardPort, firstRead, &seen);
  const std::int32_t second = HALSIM_RegisterI2CReadCallback(kBoardPort, secondRead, &seen);
  EXPECT_EQ(HALSIM_RegisterI2CReadCallback(7, firstRead, &seen), -1);
  std::int32_t status = 0;
  HAL_InitializeI2C(kBoardPort, &status);
  EXPECT_EQ(HALSIM_GetI2CInitialized(kBoardPort), 1);
  EXPECT_EQ(HALSIM_GetI2CInitialized(0), 0);
  std::uint8_t buffer[2] = {0, 0};
  EXPECT_EQ(HAL_ReadI2C(kBoardPort, kBoardAddress, buffer, 2), 0);
  EXPECT_EQ(buffer[0], 0x11);
  EXPECT_EQ(buffer[1], 0x12);
  HAL_CloseI2C(kBoardPort);
  HALSIM_CancelI2CInitializedCallback(kBoardPort, init);
  HALSIM_CancelI2CReadCallback(kBoardPort, first);
  HALSIM_CancelI2CReadCallback(kBoardPort, second);
  HAL_ReadI2C(kBoardPort, kBoardAddress, buffer, 2);
  EXPECT_EQ(seen.initialized, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(seen.reads, (std::vector<int>{1, 2}));
}

}  // namespace
