// The engine on a FakeBus, with the devices it serves in the process's slot
// table reset for each test.
#pragma once

#include <gtest/gtest.h>

#include "orvexlib/bus/Engine.h"
#include "orvexlib/bus/Settings.h"
#include "orvexlib/devices/Slot.h"
#include "tests/orvexlib/bus/FakeBus.h"

namespace FakeBusTest {

namespace Api = Orvex::Api;
using OrvexLib::Cells::kQuadCurrent;
using OrvexLib::Kind;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& settings = OrvexLib::Settings::values();
    settings.pollExpiryMs = 1000;
    settings.staleRounds = 3;
    settings.lateReplyMs = 20;
  }
  void TearDown() override {
    for (int index : opened_) OrvexLib::slotAt(index).handle = 0;
  }

  // Opens a device in the engine; its slot index.
  int open(Kind kind, int number, std::int32_t canHandle = 0) {
    const int index = OrvexLib::slotIndex(kind, number);
    OrvexLib::Slot& slot = OrvexLib::slotAt(index);
    for (OrvexLib::Cell& cell : slot.cells) cell.reset();
    slot.answering = true;
    slot.handle = OrvexLib::newHandle(index);
    engine.add(index, canHandle, bus.time);
    opened_.push_back(index);
    return index;
  }

  OrvexLib::Cell& cell(int index, int cell) {
    return OrvexLib::slotAt(index).cells[static_cast<std::size_t>(cell)];
  }

  // Marks cells [first, first + count) of the device read.
  void read(int index, int first, int count = 1) {
    for (int c = first; c < first + count; ++c) cell(index, c).markRead();
  }

  void run(Micros duration, const std::function<void()>& each = {}) {
    runUntil(engine, bus, bus.time + duration, each);
  }

  FakeBus bus;
  OrvexLib::Engine engine{bus};

 private:
  std::vector<int> opened_;
};

// A controller model: every request of the catalogue that has a reply is
// answered after `delay` with `bytes` of the request (the motor in byte 0
// lets a test tell the channels' answers apart).
inline std::function<std::vector<Answer>(std::uint32_t, const Orvex::Frame&)> answering(
    Micros delay, std::function<Orvex::Frame(std::uint32_t requestApi, const Orvex::Frame&)> bytes) {
  return [=](std::uint32_t identifier, const Orvex::Frame& request) -> std::vector<Answer> {
    const std::uint32_t api = apiOf(identifier);
    const Orvex::Frame data = bytes(api, request);
    switch (api) {
      case Api::serialQuery:
        return {{Api::serialReply1, data, delay}, {Api::serialReply2, data, delay},
                {Api::serialReply3, data, delay}};
      case Api::firmwareQuery: case Api::hardwareQuery: case Api::currentQuery:
      case Api::encoderCountQuery: case Api::temperatureQuery: case Api::speedQuery:
        return {{api + 1, data, delay}};
      default: return {};
    }
  };
}

}  // namespace FakeBusTest
