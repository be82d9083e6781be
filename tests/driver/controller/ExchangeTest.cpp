// Exchanges whose replies share an identifier take turns: in the order they
// came, never held up by another's error line, and never by an exchange that
// a forked child inherited but does not run.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "driver/controller/OrvexModel.h"
#include "tests/driver/controller/Model.h"
#include "tests/support/RedirectedStdout.h"
#include "tests/support/Sleeps.h"
#include "tests/support/Stdout.h"
#include "tests/support/Wait.h"
#include "tests/support/platform/Frames.h"

namespace {

constexpr int kDevice = 7;
constexpr double kPause = 0.02;
constexpr Orvex::Model kQuad = Orvex::Model::Quad;

class ExchangeTest : public TestFrames::SimTest {};

// A thread querying channel 0 back to back, counting its finished exchanges,
// until stopped.
class LoopingQueries {
 public:
  explicit LoopingQueries(const OrvexModel::Model& model)
      : thread_([this, &model] {
          while (!stop_) {
            OrvexModel::current(model, 0);
            ++finished_;
          }
        }) {}
  ~LoopingQueries() {
    stop_ = true;
    thread_.join();
  }
  LoopingQueries(const LoopingQueries&) = delete;
  LoopingQueries& operator=(const LoopingQueries&) = delete;

  int finished() const { return finished_; }
  std::thread::id id() const { return thread_.get_id(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> finished_{0};
  std::thread thread_;
};

// The requests for channel `channel`'s current sent so far.
std::size_t requestsFor(signed char channel) {
  std::size_t count = 0;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) {
    count += frame.identifier == TestFrames::id(Orvex::Api::currentQuery, kDevice) &&
             frame.data[0] == static_cast<std::uint8_t>(channel);
  }
  return count;
}

// Another thread's single query for channel 1, asked while the looping
// thread's exchange runs, waits for that exchange only: the looping thread
// finishes one exchange meanwhile, never its next (which pauses long enough
// to be seen). Several rounds, since without an order the waiting thread
// also wins its turn now and then.
TEST_F(ExchangeTest, AWaitingQueryGoesBeforeTheLoopingThreadsNextOne) {
  const TestModel::Owned slow(kDevice, 0.2, kQuad);
  const TestModel::Owned quick(kDevice, kPause, kQuad);
  std::vector<int> finishedMeanwhile;
  {
    const DiscardedStdout quiet;  // nothing answers: each exchange writes its line
    const LoopingQueries looping(slow.model);
    for (int round = 0; round < 5; ++round) {
      // Asked just after the looping thread sent a request: its exchange runs.
      const std::size_t sent = requestsFor(0);
      ASSERT_TRUE(TestWait::eventually([&] { return requestsFor(0) > sent; }));
      const int before = looping.finished();
      OrvexModel::current(quick.model, 1);
      finishedMeanwhile.push_back(looping.finished() - before);
    }
  }
  for (const int exchanges : finishedMeanwhile) EXPECT_LE(exchanges, 1);
}

// Standard output that blocks every write until opened, as a full pipe does.
class GatedOutput : public std::streambuf {
 public:
  GatedOutput() : previous_(std::cout.rdbuf(this)) {}
  ~GatedOutput() override {
    open();
    std::cout.rdbuf(previous_);
  }
  GatedOutput(const GatedOutput&) = delete;
  GatedOutput& operator=(const GatedOutput&) = delete;

  bool writing() const { return writing_; }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

 protected:
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
    writing_ = true;
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
    return count;
  }
  int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

 private:
  std::streambuf* previous_;
  std::atomic<bool> writing_{false};
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A query whose reply is missing writes its line after its turn: another
// query of the same reply identifier runs while that line cannot be written.
TEST_F(ExchangeTest, AMissingReplysLineIsWrittenAfterTheTurnIsGivenUp) {
  const TestModel::Owned owned(kDevice, kPause, kQuad);
  GatedOutput output;
  std::thread blocked([&] { OrvexModel::current(owned.model, 0); });
  ASSERT_TRUE(TestWait::eventually([&] { return output.writing(); }));
  TestFrames::reply(Orvex::Api::currentReply, kDevice, {3, 4});
  EXPECT_EQ(OrvexModel::current(owned.model, 1), 3 + 4);  // the test model divides by 1
  output.open();
  blocked.join();
}

// A send that throws (in simulation the platform's calls run user code) is a
// request that did not go out: the exchange reads no reply, not even one
// waiting, and writes its missing line. Every query of both models is such
// an exchange.
TEST_F(ExchangeTest, ASendThatThrowsReadsNoReply) {
  const TestModel::Owned owned(kDevice, kPause, kQuad);
  const Sleeps::Instant instant;
  TestFrames::reply(Orvex::Api::currentReply, kDevice, {3, 4});
  HalSim::throwOnNextCallOnThisThread(HalSim::Call::SendMessage);
  CapturedStdout out;
  EXPECT_EQ(OrvexModel::current(owned.model, 1), 0.0);
  EXPECT_EQ(out.text(), "Motor current could not be obtained\n");
  EXPECT_TRUE(TestFrames::sentOnThisThread().empty());
  // The reply waits for the next exchange.
  EXPECT_EQ(OrvexModel::current(owned.model, 1), 3 + 4);
}

#if !defined(_WIN32)
// A child forked while a thread is inside an exchange has no such thread: its
// own first query of that kind must still run. A hang here ends in the test
// harness's timeout.
TEST_F(ExchangeTest, AForkedChildQueriesWhatALoopingThreadHeld) {
  // The looping thread spends nearly all its time in the long pause, holding
  // its turn and no lock.
  const TestModel::Owned owned(kDevice, 1.0, kQuad);
  const LoopingQueries looping(owned.model);
  ASSERT_TRUE(TestWait::eventually([&] {
    for (const Sleeps::Request& request : Sleeps::recorded()) {
      if (request.thread == looping.id()) return true;
    }
    return false;
  }));
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Sleeps::setInstantOnThisThread(true);
    TestFrames::reply(Orvex::Api::currentReply, kDevice, {2, 5});
    _exit(OrvexModel::current(owned.model, 0) == 2 + 5 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
