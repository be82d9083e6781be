#include "controller/Exchange.h"

#include <atomic>

#include "controller/Lines.h"

namespace OrvexModel {
namespace {

// One word per device number, one bit per request API number (all below 32):
// a set bit is an exchange in progress whose replies carry that identifier.
// Both models address the same identifiers, so they share the table.
constexpr std::uint32_t kDeviceNumbers = 64;
std::atomic<std::uint32_t> busy[kDeviceNumbers];
static_assert(Orvex::Api::speedQuery < 32);

// The queries ignore the handle the pause takes.
constexpr long kNoHandle = 0;

std::atomic<std::uint32_t>& wordOf(int device) {
  return busy[static_cast<std::uint32_t>(device) % kDeviceNumbers];
}

std::uint32_t bitOf(std::uint32_t requestApi) { return std::uint32_t{1} << requestApi; }

void acquire(int device, std::uint32_t requestApi) {
  std::atomic<std::uint32_t>& word = wordOf(device);
  const std::uint32_t bit = bitOf(requestApi);
  std::uint32_t seen = word.load(std::memory_order_relaxed);
  for (;;) {
    if ((seen & bit) != 0) {
      word.wait(seen, std::memory_order_relaxed);
      seen = word.load(std::memory_order_relaxed);
    } else if (word.compare_exchange_weak(seen, seen | bit, std::memory_order_acquire,
                                          std::memory_order_relaxed)) {
      return;
    }
  }
}

void release(int device, std::uint32_t requestApi) {
  std::atomic<std::uint32_t>& word = wordOf(device);
  word.fetch_and(~bitOf(requestApi), std::memory_order_release);
  word.notify_all();
}

void report(MissingLine missing) {
  if (missing.text == nullptr) return;
  if (missing.namesMotor) {
    printLine(missing.text, missing.motor);
  } else {
    printLine(missing.text);
  }
}

}  // namespace

Exchange::Exchange(const Model& model, std::uint32_t requestApi)
    : model_(model), requestApi_(requestApi), device_(deviceOf(model)) {
  acquire(device_, requestApi_);
}

Exchange::~Exchange() { release(device_, requestApi_); }

Reply Exchange::query(const Orvex::Frame& request, MissingLine missing) {
  Orvex::Frame outgoing = request;
  Orvex::sendMessage(Orvex::identifierBase(requestApi_), outgoing.data(), device_);
  Orvex::delay(kNoHandle, model_.queryPause);
  Reply reply = receive(requestApi_ + 1);
  if (!reply.received) report(missing);
  return reply;
}

Reply Exchange::receive(std::uint32_t replyApi) {
  Reply reply;
  reply.received =
      Orvex::receiveMessage(Orvex::identifierBase(replyApi), reply.bytes.data(), device_) != 0;
  return reply;
}

}  // namespace OrvexModel
