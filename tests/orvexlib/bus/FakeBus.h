// A simulated CAN bus in simulated time, for the engine: what
// the engine sent and when, and controllers modelled by the test (each
// request answered after a delay the test sets, stamped with its arrival).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "orvexlib/bus/Engine.h"
#include "orvexlib/bus/Port.h"
#include "protocol/Catalogue.h"

namespace FakeBusTest {

using OrvexLib::Micros;
using OrvexLib::kMicrosPerMs;
constexpr Micros ms(double value) { return static_cast<Micros>(value * kMicrosPerMs); }

inline std::uint32_t id(std::uint32_t api, int number) { return Orvex::identifierOf(api, number); }
using Orvex::apiOf;
inline int numberOf(std::uint32_t identifier) { return static_cast<int>(Orvex::deviceNumberOf(identifier)); }

struct Sent {
  Micros at;
  std::uint32_t identifier;
  Orvex::Frame data;
};

struct Look {
  Micros at;
  std::uint32_t identifier;
  bool found;
};

// A reply a modelled controller sends: its API number, bytes and delay.
struct Answer {
  std::uint32_t api;
  Orvex::Frame data;
  Micros delay;
};

class FakeBus final : public OrvexLib::Port {
 public:
  Micros time = 5'000'000;  // both the engine's clock and the platform's

  std::vector<Sent> sent;    // every frame the platform took (status 0)
  std::vector<Look> looks;   // every receive asked for, with its outcome
  int wakeUps = 0;           // steps made by runUntil

  // The controllers' answers to a request (none by default).
  std::function<std::vector<Answer>(std::uint32_t identifier, const Orvex::Frame&)> answer;
  // The robot's enabled state, at each look.
  std::function<bool()> enabledNow = [] { return true; };
  // The platform's status of each send (0: sent); a frame not sent reaches
  // no controller.
  std::function<std::int32_t(std::uint32_t identifier)> sendStatus = [](std::uint32_t) { return 0; };
  // What the platform makes of each frame a receive finds (its status,
  // length and identifier as reported), for faults.
  std::function<void(OrvexLib::Received&)> receiveFault;

  // A periodic frame the controller with this CAN handle has sent now.
  void sendPeriodic(std::int32_t canHandle, std::uint32_t api, const Orvex::Frame& data);

  // Frames sent to an API number of a device.
  std::vector<Sent> sentTo(std::uint32_t api, int number) const;

  Micros now() override { return time; }
  Micros stampNow() override { return time; }
  Micros toPlatform(Micros stamp) override { return stamp; }
  std::int32_t send(std::uint32_t identifier, const Orvex::Frame& frame) override;
  bool receive(std::uint32_t identifier, OrvexLib::Received& frame) override;
  bool latest(std::int32_t canHandle, std::uint32_t api, OrvexLib::Received& frame) override;
  bool enabled() override { return enabledNow(); }
  OrvexLib::BusReport busReport() override { return {}; }

 private:
  struct InFlight {
    Micros arrives;
    std::uint32_t identifier;
    Orvex::Frame data;
  };
  std::vector<InFlight> inFlight_;
  std::map<std::pair<std::int32_t, std::uint32_t>, OrvexLib::Received> periodic_;
};

// Steps the engine through simulated time until `end`, each step at the time
// it asked for (or at `end`); `each` runs before every step.
void runUntil(OrvexLib::Engine& engine, FakeBus& bus, Micros end,
              const std::function<void()>& each = {});

}  // namespace FakeBusTest
