#include "driver/controller/Exchange.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "driver/controller/Lines.h"
#include "protocol/Catalogue.h"

namespace OrvexModel {
namespace {

// Per device number, the turns of the exchanges at each request API number
// (all below 32). Both models address the same identifiers, so they share
// the table. Each exchange takes a ticket; the one whose ticket is served
// runs, and its end serves the next, so turns go in the order asked for. A
// mutex and condition variable, not an atomic wait: the C++ library of the
// Windows cross build can miss an atomic wait's wake-up.
constexpr auto kDeviceNumbers = static_cast<std::uint32_t>(Orvex::kHighestIdentifierDevice) + 1;
constexpr std::uint32_t kRequestApis = 32;
// Every message of the file the driver sends has turns of its own: a request
// numbered past them would share another's turns.
constexpr bool requestsHaveTurns() {
  for (const Orvex::Dbc::Message& message : Orvex::Dbc::kMessages) {
    if (message.sender == "Driver" && Orvex::apiOf(message.identifier) >= kRequestApis) return false;
  }
  return true;
}
static_assert(requestsHaveTurns(), "orvex.dbc: a request of an API number the driver has no turns for");

struct Turns {
  std::uint32_t next = 0;     // the ticket the next exchange takes
  std::uint32_t serving = 0;  // the ticket whose exchange runs
};

struct DeviceExchanges {
  std::mutex mutex;
  std::condition_variable served;
  std::array<Turns, kRequestApis> turns{};
};

using Table = std::array<DeviceExchanges, kDeviceNumbers>;

// The table in static storage: built by the first exchange (loading the
// library runs none of its code), never destroyed (a program may still query
// while it exits), and built anew in a forked child, which inherits turns
// held by threads it does not have.
class TableStorage {
 public:
  TableStorage() {
    build();
#if !defined(_WIN32)
    pthread_atfork(nullptr, nullptr, [] { instance().build(); });
#endif
  }

  static TableStorage& instance() {
    static TableStorage storage;
    return storage;
  }

  Table& table() { return *std::launder(reinterpret_cast<Table*>(bytes_)); }

 private:
  // Over the old table without destroying it: its mutexes may be locked.
  void build() { new (bytes_) Table(); }

  alignas(Table) unsigned char bytes_[sizeof(Table)];
};

DeviceExchanges& exchangesOf(int device) {
  return TableStorage::instance().table()[static_cast<std::uint32_t>(device) % kDeviceNumbers];
}

Turns& turnsOf(DeviceExchanges& exchanges, std::uint32_t requestApi) {
  return exchanges.turns[requestApi % kRequestApis];
}

// The queries ignore the handle the pause takes.
constexpr long kNoHandle = 0;

void acquire(int device, std::uint32_t requestApi) {
  DeviceExchanges& exchanges = exchangesOf(device);
  Turns& turns = turnsOf(exchanges, requestApi);
  std::unique_lock lock(exchanges.mutex);
  const std::uint32_t ticket = turns.next++;
  exchanges.served.wait(lock, [&] { return turns.serving == ticket; });
}

void release(int device, std::uint32_t requestApi) {
  DeviceExchanges& exchanges = exchangesOf(device);
  {
    std::lock_guard lock(exchanges.mutex);
    ++turnsOf(exchanges, requestApi).serving;
  }
  exchanges.served.notify_all();
}

void report(MissingLine missing) {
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

Exchange::~Exchange() { endTurn(); }

void Exchange::endTurn() {
  if (!holding_) return;
  holding_ = false;
  release(device_, requestApi_);
}

Reply Exchange::query(const Orvex::Frame& request, MissingLine missing) {
  Orvex::Frame outgoing = request;
  try {
    Orvex::sendMessage(Orvex::identifierBase(requestApi_), outgoing.data(), device_);
    sent_ = true;
  } catch (...) {
    // Whatever the platform's send threw: the request did not go out.
  }
  Orvex::delay(kNoHandle, model_.queryPause);
  Reply reply = receive(requestApi_ + 1);
  if (!reply.received && missing.text != nullptr) {
    endTurn();
    report(missing);
  }
  return reply;
}

Reply Exchange::receive(std::uint32_t replyApi) {
  Reply reply;
  if (!holding_ || !sent_) return reply;
  reply.received =
      Orvex::receiveMessage(Orvex::identifierBase(replyApi), reply.bytes.data(), device_) != 0;
  return reply;
}

}  // namespace OrvexModel
