#include "driver/controller/Exchange.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "driver/controller/Lines.h"

namespace OrvexModel {
namespace {

// Per device number, the exchanges in progress: one bit per request API
// number (all below 32), set while an exchange whose replies carry that
// identifier runs. Both models address the same identifiers, so they share
// the table. A mutex and condition variable, not an atomic wait: the C++
// library of the Windows cross build can miss an atomic wait's wake-up.
constexpr std::uint32_t kDeviceNumbers = 64;
static_assert(Orvex::Api::speedQuery < 32);

struct Exchanges {
  std::mutex mutex;
  std::condition_variable released;
  std::uint32_t busy = 0;
};

// Never destroyed: a program may still query while it exits.
Exchanges& exchangesOf(int device) {
  static Exchanges* const table = new Exchanges[kDeviceNumbers];
  return table[static_cast<std::uint32_t>(device) % kDeviceNumbers];
}

// The queries ignore the handle the pause takes.
constexpr long kNoHandle = 0;

std::uint32_t bitOf(std::uint32_t requestApi) { return std::uint32_t{1} << requestApi; }

void acquire(int device, std::uint32_t requestApi) {
  Exchanges& exchanges = exchangesOf(device);
  const std::uint32_t bit = bitOf(requestApi);
  std::unique_lock lock(exchanges.mutex);
  exchanges.released.wait(lock, [&] { return (exchanges.busy & bit) == 0; });
  exchanges.busy |= bit;
}

void release(int device, std::uint32_t requestApi) {
  Exchanges& exchanges = exchangesOf(device);
  {
    std::lock_guard lock(exchanges.mutex);
    exchanges.busy &= ~bitOf(requestApi);
  }
  exchanges.released.notify_all();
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
