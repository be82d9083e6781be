// The board thread's work, apart from the thread: the conversions of every
// open sensor board's inputs being read, each board's health. On a thread of
// its own, so that an I2C transfer, however slow, never delays a CAN frame.
// Driven by step() with the platform's time; every I/O through a BoardPort.
// The thread that steps it owns its boards and holds no lock an open or a
// close takes during a transfer: an open hands it a board (add(), from any
// thread), a close only closes the board's slot, and the step drops it; so a
// transfer that never returns holds up no open or close. A thread given up on
// in such a transfer may still be inside a step when a board opened again
// starts another: one steps at a time, and what a step learns for an opening
// that has since closed is dropped.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "orvexlib/board/BoardPort.h"
#include "protocol/Ads1015.h"
#include "orvexlib/devices/Slot.h"
#include "orvexlib/devices/Traffic.h"

namespace OrvexLib {

// A round of every input being read starts this often, on absolute
// deadlines: each input read is converted every 10 ms.
constexpr Micros kBoardRound = 10 * kMicrosPerMs;

// The converter's conversion runs this long between its configuration
// write and its read.
constexpr Micros kConversionPause =
    std::chrono::duration_cast<std::chrono::microseconds>(Ads1015::kConversionTime).count();

struct BoardSchedule {
  int index = 0;
  std::int32_t handle = 0;  // the opening it serves: gone once the slot's is another
  std::int32_t port = 0;
  Slot* slot = nullptr;
  std::array<Micros, kBoardInputs> lastRead = [] {
    std::array<Micros, kBoardInputs> never{};
    never.fill(kNever);
    return never;
  }();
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

  // A board just opened, in slot `index` (its cells reset), with its handle:
  // served from the next step on, until its slot's handle is another. From
  // any thread.
  void add(int index, std::int32_t handle, Micros now);

  struct Step {
    Micros next;   // when step() is next due, on the platform's clock
    bool updated;  // whether a reading took a value
  };
  Step step(Micros now);

 private:
  void takeChanges();
  Micros service(BoardSchedule& board, Micros now, bool& updated);

  BoardPort& port_;
  std::mutex stepping_;  // held by the thread inside step()
  std::vector<BoardSchedule> boards_;  // under stepping_
  std::mutex mutex_;
  std::vector<BoardSchedule> added_;  // under mutex_
};

}  // namespace OrvexLib
