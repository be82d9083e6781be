// The simulated platform's CAN services and their control interface, as the
// driver tests rely on them, through the driver's platform interface: the
// same cases on either generation. The raw C calls of each generation are
// tested in CanSim<generation>Test.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "standin/control/HalSim.h"
#include "tests/support/platform/Frames.h"

namespace {

// The cases count on starting with nothing left over from an earlier one: the first open gives
// handle 1, the records are empty, recording is on and no fault is armed. A case that changes
// handles, limits or faults does not put them back itself.
class CanSim : public TestFrames::SimTest {};

constexpr std::uint32_t kIdA = 0x020C0405;
constexpr std::uint32_t kIdB = 0x020C0406;

// The device comes first here because it is what the cases vary most, while the platform call
// takes the manufacturer first. So open(63, 5, 9) asks for manufacturer 5, device 63, type 9.
std::int32_t open(std::int32_t device = 1, std::int32_t manufacturer = 12,
                  std::int32_t type = 2) {
  return Platform::openDevice(Platform::kBus, manufacturer, device, type);
}

// No length is passed on, so a short list still goes out as a full frame: {9, 9, 9} is sent as 9,
// 9, 9 and five zeros with length 8.
void send(std::uint32_t identifier, const HalSim::Bytes& data) {
  Platform::sendFrame(Platform::kBus, identifier, data.data());
}

struct Received {
  std::int32_t status;
  std::uint8_t length;
  std::array<std::uint8_t, 16> area;  // 8 for the platform, 8 guard bytes
};

constexpr std::uint8_t kGuard = 0xEE;

Received receive(std::uint32_t identifier) {
  // The status and length set here are placeholders that the reply overwrites below. The area must
  // be filled before the call, since a byte still equal to kGuard afterwards is how a case knows
  // that the platform did not write it.
  Received got{12345, 77, {}};
  got.area.fill(kGuard);
  const Platform::Received received =
      Platform::receiveFrame(Platform::kBus, identifier, got.area.data());
  got.status = received.status;
  got.length = received.length;
  return got;
}

// Only the area comes back, so a read that finds no frame shows as eight kGuard bytes. A frame
// shorter than eight bytes is different: its missing bytes read as zero.
std::array<std::uint8_t, 8> readLatest(std::int32_t handle, std::int32_t api) {
  std::array<std::uint8_t, 8> area;
  area.fill(kGuard);
  Platform::latestFrame(handle, api, area.data());
  return area;
}

// --- opening and releasing --------------------------------------------------

TEST_F(CanSim, HandlesAreDistinctAndNeverZero) {
  std::vector<std::int32_t> handles;
  for (int i = 0; i < 5; ++i) handles.push_back(open());
  EXPECT_EQ(handles, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// `next` is what the counter is set to, `handed` what three opens in a row must then return. The
// two differ at the start when `next` is 0, which is never handed out.
struct HandleCase {
  std::int32_t next;
  std::array<std::int32_t, 3> handed;
};

void PrintTo(const HandleCase& row, std::ostream* out) { *out << "from " << row.next; }

class NextHandle : public CanSim, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(NextHandle, CountsUpFromTheSetValueSkippingZero) {
  HalSim::setNextHandle(GetParam().next);
  for (const std::int32_t expected : GetParam().handed) EXPECT_EQ(open(), expected);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// From -2 the opens give -2 and -1, then pass over 0 to 1. From 0 the first handle is already 1.
// From the largest value the count wraps to the smallest, 2147483647 then -2147483648, so negative
// handles are valid ones.
INSTANTIATE_TEST_SUITE_P(Values, NextHandle,
                         ::testing::Values(HandleCase{1000, {1000, 1001, 1002}},
                                           HandleCase{-2, {-2, -1, 1}}, HandleCase{0, {1, 2, 3}},
                                           HandleCase{kMax, {kMax, kMin, kMin + 1}}));

TEST_F(CanSim, RecordsOpensAndReleases) {
  const std::int32_t first = open(7);
  const std::int32_t second = open(63, 5, 9);
  Platform::releaseDevice(second);
  Platform::releaseDevice(555);  // releasing what was never opened is recorded as well

  const auto opens = HalSim::opens();
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].manufacturer, 12);
  EXPECT_EQ(opens[0].deviceId, 7);
  EXPECT_EQ(opens[0].deviceType, 2);
  EXPECT_EQ(opens[0].handle, first);
  EXPECT_EQ(opens[1].manufacturer, 5);
  EXPECT_EQ(opens[1].deviceId, 63);
  EXPECT_EQ(opens[1].deviceType, 9);
  EXPECT_EQ(opens[1].handle, second);
  // Releases are listed in call order, and the first device is missing because it was never
  // released. Opens and releases are separate records: releasing a handle does not remove its
  // open.
  EXPECT_EQ(HalSim::releases(), (std::vector<std::int32_t>{second, 555}));
}

// --- sending ----------------------------------------------------------------

// Every record keeps its newest entries only; a reset brings back the limit
// at load.
TEST_F(CanSim, RecordsKeepTheirNewestEntriesUpToTheLimit) {
  // The limit holds for each record separately. Five rounds make five entries in each of the four,
  // and entries 1 and 2 drop out, which leaves 3, 4, 5 with the oldest kept one at index 0.
  HalSim::setRecordLimit(3);
  for (std::uint8_t i = 1; i <= 5; ++i) {
    send(kIdA, {i});
    Platform::releaseDevice(i);
    readLatest(i, 29);
    open(i);
  }
  std::vector<std::uint8_t> sent;
  for (const auto& frame : HalSim::sentFrames()) sent.push_back(frame.data[0]);
  EXPECT_EQ(sent, (std::vector<std::uint8_t>{3, 4, 5}));
  EXPECT_EQ(HalSim::releases(), (std::vector<std::int32_t>{3, 4, 5}));
  ASSERT_EQ(HalSim::latestReads().size(), 3u);
  EXPECT_EQ(HalSim::latestReads()[0].handle, 3);
  ASSERT_EQ(HalSim::opens().size(), 3u);
  EXPECT_EQ(HalSim::opens()[0].deviceId, 3);

  HalSim::reset();
  // One send more than the limit at load, so exactly one frame is dropped. With the limit of 3
  // still in force the count would be 3.
  for (int i = 0; i < 10'001; ++i) send(kIdB, {1});
  EXPECT_EQ(HalSim::sentFrames().size(), 10'000u);
}

TEST_F(CanSim, RecordsSentFramesInOrderWithTheirSender) {
  send(kIdA, {1, 2, 3, 4, 5, 6, 7, 8});
  send(kIdB, {9, 9, 9});
  // Written by the other thread and read here only after the join. The join also fixes the order
  // of the records: that thread's frame is the third.
  std::thread::id other;
  std::thread([&] {
    other = std::this_thread::get_id();
    send(kIdA, {4, 4, 4, 4, 4, 4, 4, 4});
  }).join();

  const auto sent = HalSim::sentFrames();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].identifier, kIdA);
  EXPECT_EQ(sent[0].data, (HalSim::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(sent[0].length, 8);
  EXPECT_EQ(sent[0].periodMs, 0);
  EXPECT_EQ(sent[0].sender, std::this_thread::get_id());
  EXPECT_EQ(sent[1].identifier, kIdB);
  EXPECT_EQ(sent[1].data, (HalSim::Bytes{9, 9, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sent[1].length, 8);
  EXPECT_EQ(sent[1].periodMs, 0);
  // Equal times are allowed, because two sends in a row can fall within one tick of the clock.
  EXPECT_LE(sent[0].time, sent[1].time);
  EXPECT_EQ(sent[2].data, (HalSim::Bytes{4, 4, 4, 4, 4, 4, 4, 4}));
  EXPECT_EQ(sent[2].sender, other);
  // The two filters pick different pairs out of the three frames: this thread sent the first and
  // second, while the first and third went to kIdA.
  EXPECT_EQ(TestFrames::sentOnThisThread().size(), 2u);
  EXPECT_EQ(TestFrames::sentTo(kIdA).size(), 2u);

  HalSim::clearSentFrames();
  EXPECT_TRUE(HalSim::sentFrames().empty());
}

// --- receiving --------------------------------------------------------------

TEST_F(CanSim, RepliesComePerIdentifierOldestFirst) {
  HalSim::queueReply(kIdA, {0, 8, {1}});
  HalSim::queueReply(kIdB, {0, 8, {2}});
  HalSim::queueReply(kIdA, {0, 8, {3}});
  // Both replies for kIdA come out before the one for kIdB is asked for, although that was queued
  // between them. With a single shared queue the second receive would meet kIdB's reply.
  EXPECT_EQ(receive(kIdA).area[0], 1);
  EXPECT_EQ(receive(kIdA).area[0], 3);
  EXPECT_EQ(receive(kIdB).area[0], 2);
  EXPECT_EQ(receive(kIdA).status, HalSim::kNoSuchFrame);
}

TEST_F(CanSim, ReceiveWithNothingQueuedReportsNoSuchFrame) {
  const Received got = receive(kIdA);
  // The number is written out so that a changed kNoSuchFrame cannot pass unnoticed.
  EXPECT_EQ(got.status, -44087);
  for (const std::uint8_t byte : got.area) EXPECT_EQ(byte, kGuard);
}

TEST_F(CanSim, ReceiveGivesTheScriptedStatusLengthAndBytes) {
  HalSim::queueReply(kIdA, {-1154, 3, {5, 6, 7, 8, 9, 10, 11, 12}});
  EXPECT_EQ(receive(kIdA).status, -1154);
  // A length of 3 limits what is written, not only what is reported: five more bytes are scripted,
  // yet bytes 3 to 7 keep the guard. The status is nonzero again, and the bytes are delivered all
  // the same.
  HalSim::queueReply(kIdA, {7, 3, {5, 6, 7, 8, 9, 10, 11, 12}});
  const Received got = receive(kIdA);
  EXPECT_EQ(got.status, 7);
  EXPECT_EQ(got.length, 3);
  const std::array<std::uint8_t, 16> expected{5,      6,      7,      kGuard, kGuard, kGuard,
                                              kGuard, kGuard, kGuard, kGuard, kGuard, kGuard,
                                              kGuard, kGuard, kGuard, kGuard};
  EXPECT_EQ(got.area, expected);
}

// A reported length beyond 8 is passed on, but the platform writes only the
// 8-byte area it was given.
TEST_F(CanSim, ReceiveWritesAtMostEightBytes) {
  for (const std::uint8_t length : {std::uint8_t{9}, std::uint8_t{12}, std::uint8_t{255}}) {
    HalSim::queueReply(kIdA, {0, length, {1, 2, 3, 4, 5, 6, 7, 8}});
    const Received got = receive(kIdA);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.length, length);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(got.area[i], i + 1);
    // The upper half of the area lies beyond what the platform was given. Copying by the reported
    // length would change byte 8 for length 9, and bytes 8 to 11 for length 12.
    for (std::size_t i = 8; i < got.area.size(); ++i) {
      EXPECT_EQ(got.area[i], kGuard) << "length " << int{length} << " byte " << i;
    }
  }
}

// --- latest periodic frames -------------------------------------------------

TEST_F(CanSim, LatestFramePerHandleAndApi) {
  // Frames are kept by the pair of handle and API, and the handle need not come from an open: none
  // is made here.
  HalSim::setLatestFrame(1, 29, {1, 1, 1, 1});
  HalSim::setLatestFrame(1, 30, {2, 2});
  HalSim::setLatestFrame(2, 29, {3});
  HalSim::setLatestFrame(1, 29, {4, 4, 4, 4});  // a newer frame replaces the older

  EXPECT_EQ(readLatest(1, 29), (std::array<std::uint8_t, 8>{4, 4, 4, 4, 0, 0, 0, 0}));
  EXPECT_EQ(readLatest(1, 30), (std::array<std::uint8_t, 8>{2, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(readLatest(2, 29), (std::array<std::uint8_t, 8>{3, 0, 0, 0, 0, 0, 0, 0}));
  // Where nothing has arrived the area is left as it was.
  std::array<std::uint8_t, 8> untouched;
  untouched.fill(kGuard);
  EXPECT_EQ(readLatest(2, 30), untouched);
  EXPECT_EQ(readLatest(3, 29), untouched);

  const auto reads = HalSim::latestReads();
  // Reads that found nothing are recorded too. Three hits and two misses make five, and index 3 is
  // the first miss, handle 2 with API 30.
  ASSERT_EQ(reads.size(), 5u);
  EXPECT_EQ(reads[0].handle, 1);
  EXPECT_EQ(reads[0].apiId, 29);
  EXPECT_EQ(reads[3].handle, 2);
  EXPECT_EQ(reads[3].apiId, 30);
}

// --- recording, reset, faults -----------------------------------------------

TEST_F(CanSim, RecordingOffRecordsNothingButStillServes) {
  HalSim::setRecording(false);
  const std::int32_t handle = open();
  send(kIdA, {1});
  Platform::releaseDevice(handle);
  HalSim::setLatestFrame(handle, 29, {7});
  EXPECT_EQ(readLatest(handle, 29)[0], 7);
  HalSim::queueReply(kIdA, {0, 8, {8}});
  EXPECT_EQ(receive(kIdA).area[0], 8);
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::releases().empty());
  EXPECT_TRUE(HalSim::latestReads().empty());

  HalSim::setRecording(true);
  EXPECT_EQ(open(), handle + 1);  // handles went on counting
  send(kIdA, {1});
  EXPECT_EQ(HalSim::sentFrames().size(), 1u);
}

TEST_F(CanSim, ResetForgetsEverything) {
  HalSim::setRecording(false);
  // The unrecorded open takes handle 50 and the next one 51, the handle used below. Every kind of
  // state is set before the reset so that a leftover of any of them shows up afterwards.
  HalSim::setNextHandle(50);
  open();
  HalSim::setRecording(true);
  open();
  Platform::releaseDevice(51);
  send(kIdA, {1});
  HalSim::queueReply(kIdA, {0, 8, {1}});
  HalSim::setLatestFrame(51, 29, {1});
  readLatest(51, 29);
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
  HalSim::throwOnNextCallFor(HalSim::Call::ReceiveMessage, kIdA);
  // Switched off last, so that the reset has to switch it on again for the send after it to be
  // recorded.
  HalSim::setRecording(false);

  HalSim::reset();
  // The records are checked before any further call, because the reads, sends and opens below add
  // entries of their own.
  EXPECT_TRUE(HalSim::sentFrames().empty());
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::releases().empty());
  EXPECT_TRUE(HalSim::latestReads().empty());
  // This also shows that the fault armed for kIdA is gone, since the receive returns a status
  // instead of throwing.
  EXPECT_EQ(receive(kIdA).status, HalSim::kNoSuchFrame);
  std::array<std::uint8_t, 8> untouched;
  untouched.fill(kGuard);
  EXPECT_EQ(readLatest(51, 29), untouched);
  EXPECT_FALSE(Platform::robotEnabled());
  EXPECT_NO_THROW(send(kIdA, {2}));
  EXPECT_EQ(HalSim::sentFrames().size(), 1u);  // recording is on again
  EXPECT_EQ(open(), 1);
}

struct FaultCase {
  HalSim::Call call;
  std::function<void()> invoke;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << static_cast<int>(row.call); }

class ThrowOnNextCall : public CanSim, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ThrowOnNextCall, ThrowsOnceForThatCallOnly) {
  const FaultCase& row = GetParam();
  // Another call kind is not affected.
  HalSim::throwOnNextCall(row.call == HalSim::Call::CleanCAN ? HalSim::Call::InitializeCAN
                                                             : HalSim::Call::CleanCAN);
  // Faults of one kind add up: two are armed, so two calls throw and the third goes through. The
  // fault armed for the other kind stays pending, and if kinds were mixed up the third call would
  // take it and throw.
  HalSim::throwOnNextCall(row.call);
  HalSim::throwOnNextCall(row.call);
  EXPECT_THROW(row.invoke(), std::runtime_error);
  EXPECT_THROW(row.invoke(), std::runtime_error);
  EXPECT_NO_THROW(row.invoke());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ThrowOnNextCall,
    ::testing::Values(FaultCase{HalSim::Call::InitializeCAN, [] { open(); }},
                      FaultCase{HalSim::Call::CleanCAN, [] { Platform::releaseDevice(1); }},
                      FaultCase{HalSim::Call::SendMessage, [] { send(kIdA, {1}); }},
                      FaultCase{HalSim::Call::ReceiveMessage, [] { receive(kIdA); }},
                      FaultCase{HalSim::Call::ReadCANPacketLatest, [] { readLatest(1, 29); }},
                      FaultCase{HalSim::Call::GetSystemActive,
                                [] { Platform::robotEnabled(); }}));

// Whether a call made on another thread throws, counted there: an exception
// escaping a thread would end the test process.
bool throwsOnOtherThread(const std::function<void()>& call) {
  // A plain bool is enough, as it is read only after the join. Only std::runtime_error is caught,
  // so an exception of another type would still end the process.
  bool threw = false;
  std::thread([&] {
    try {
      call();
    } catch (const std::runtime_error&) {
      threw = true;
    }
  }).join();
  return threw;
}

// A fault aimed at one thread or identifier is taken by that one only, as a
// heartbeat thread sending meanwhile would: the others' calls go through.
TEST_F(CanSim, AimedFaultsHitOnlyTheirThreadOrIdentifier) {
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::GetSystemActive);
  // The other thread calls first, while the faults are waiting. A fault open to any thread would
  // be used up here, and this thread's calls below would then not throw.
  EXPECT_FALSE(throwsOnOtherThread([] { send(kIdA, {1}); }));
  EXPECT_FALSE(throwsOnOtherThread([] { Platform::robotEnabled(); }));
  EXPECT_THROW(send(kIdA, {2}), std::runtime_error);
  EXPECT_THROW(Platform::robotEnabled(), std::runtime_error);

  HalSim::throwOnNextCallFor(HalSim::Call::SendMessage, kIdB);
  HalSim::throwOnNextCallFor(HalSim::Call::ReceiveMessage, kIdB);
  // A release has no identifier to match, so this fault is never taken and the release below goes
  // through.
  HalSim::throwOnNextCallFor(HalSim::Call::CleanCAN, kIdB);  // carries no identifier
  EXPECT_NO_THROW(send(kIdA, {3}));
  EXPECT_NO_THROW(receive(kIdA));
  EXPECT_NO_THROW(Platform::releaseDevice(1));
  // Aiming at an identifier leaves the thread open: the fault was armed on this thread and is
  // taken by another.
  EXPECT_TRUE(throwsOnOtherThread([] { send(kIdB, {4}); }));
  EXPECT_THROW(receive(kIdB), std::runtime_error);

  // Each was taken once.
  EXPECT_NO_THROW(send(kIdA, {5}));
  EXPECT_NO_THROW(send(kIdB, {5}));
  EXPECT_NO_THROW(receive(kIdB));
  // Frames 1, 3 and 5 reached kIdA, while 2 threw and was not recorded. For kIdB 4 threw, which
  // leaves only 5.
  EXPECT_EQ(TestFrames::sentTo(kIdA).size(), 3u);
  EXPECT_EQ(TestFrames::sentTo(kIdB).size(), 1u);
}

// A fault aimed at a thread ends with the thread: the system gives its id to
// a later thread, which must not take the fault.
TEST_F(CanSim, AFaultAimedAtAThreadEndsWithIt) {
  std::thread::id ended;
  std::thread([&] {
    ended = std::this_thread::get_id();
    HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
  }).join();
  bool reused = false;
  bool threw = false;
  // Each thread is joined before the next one starts, so the ended id is free to be given out
  // again. A thread with a different id returns without sending, and the loop stops at the first
  // match.
  for (int tries = 0; tries < 100 && !reused; ++tries) {
    std::thread([&] {
      if (std::this_thread::get_id() != ended) return;
      reused = true;
      try {
        send(kIdA, {1});
      } catch (const std::runtime_error&) {
        threw = true;
      }
    }).join();
  }
  // Without a reused id nothing was tested, so the case reports a skip, not a pass.
  if (!reused) GTEST_SKIP() << "no later thread was given the ended thread's id";
  EXPECT_FALSE(threw);
}

// A call that throws has no other effect: no handle used up, nothing recorded.
TEST_F(CanSim, AThrowingCallLeavesNoTrace) {
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::InitializeCAN);
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
  HalSim::queueReply(kIdA, {0, 8, {6}});
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::ReceiveMessage);
  EXPECT_THROW(open(), std::runtime_error);
  EXPECT_THROW(send(kIdA, {1}), std::runtime_error);
  EXPECT_THROW(receive(kIdA), std::runtime_error);
  EXPECT_TRUE(HalSim::opens().empty());
  EXPECT_TRUE(HalSim::sentFrames().empty());
  // Handle 1 is still the next one, so the open that threw did not advance the counter.
  EXPECT_EQ(open(), 1);
  // The reply queued before the fault is still there: the throw comes before the reply is taken
  // from its queue.
  EXPECT_EQ(receive(kIdA).area[0], 6);
}

}  // namespace
