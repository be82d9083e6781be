// The board thread's work, apart from the thread: the conversions of every
// open sensor board's inputs being read, each board's health. On a thread of
// its own, so that an I2C transfer, however slow, never delays a CAN frame.
// Driven by step() with the platform's time; every I/O through a BoardPort.
// Not thread-safe: the caller serialises step(), add() and remove().
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "orvexlib/board/BoardPort.h"
#include "orvexlib/devices/Slot.h"
#include "orvexlib/devices/Traffic.h"

namespace OrvexLib {

// A round of every input being read starts this often, on absolute
// deadlines: each input read is converted every 10 ms.
constexpr Micros kBoardRound = 10 * kMicrosPerMs;

// The converter's conversion runs this long between its configuration
// write and its read.
constexpr Micros kConversionPause = 1 * kMicrosPerMs;

struct BoardSchedule {
  int index = 0;
  std::int32_t port = 0;
  Slot* slot = nullptr;
  std::array<Micros, kBoardInputs> lastRead{};
  std::array<bool, kBoardInputs> polled{};
  int input = -1;  // the input being converted, -1: none
  int nextInput = kBoardInputs;  // the next input this round
  Micros readAt = 0;
  bool failed = false;
  Micros nextRound = 0;
  Traffic traffic;
};

class BoardEngine {
 public:
  explicit BoardEngine(BoardPort& port) : port_(port) {}

  // A board just opened, in slot `index` (its cells reset).
  void add(int index, Micros now);
  void remove(int index);
  bool empty() const { return boards_.empty(); }

  struct Step {
    Micros next;   // when step() is next due, on the platform's clock
    bool updated;  // whether a reading took a value
  };
  Step step(Micros now);

 private:
  Micros service(BoardSchedule& board, Micros now, bool& updated);

  BoardPort& port_;
  std::vector<BoardSchedule> boards_;
};

}  // namespace OrvexLib
