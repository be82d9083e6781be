// The board's conversions, one input after the other: the configuration
// write that starts the input's conversion, its pause, the selection of the
// conversion register and the 2-byte read of the result. Every transfer's
// result is looked at: a failed one leaves the input unread this round.
#include <algorithm>
#include <array>

#include "orvexlib/board/BoardEngine.h"
#include "orvexlib/devices/HealthReports.h"
#include "orvexlib/devices/Settings.h"
#include "protocol/Ads1015.h"

namespace OrvexLib {
namespace {

// How long the health the board thread writes holds: a thread that has not
// looked again by then is stuck in a transfer.
constexpr Micros kBoardHealthHolds = 150 * kMicrosPerMs;
// The health's patience: a board whose transfers failed for this long does
// not answer.
constexpr Micros kBoardPatience = 100 * kMicrosPerMs;

// The configuration the board is read with: a single-ended input, +-2.048 V
// full scale (PGA 2), continuous conversion, DR 4.
std::uint16_t configurationOf(int input) {
  return static_cast<std::uint16_t>(Ads1015::kStartConversion |
                                    Ads1015::singleEnded(static_cast<unsigned>(input)) |
                                    Ads1015::gain(2) | Ads1015::dataRate(4));
}

template <std::size_t N>
std::int32_t write(BoardPort& port, std::int32_t i2c, const std::array<std::uint8_t, N>& bytes) {
  return port.write(i2c, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Whether the board's opening is still the slot's: a transfer that returned
// after its close must write nothing into the slot of a later opening.
bool current(const BoardSchedule& board) {
  return board.slot->handle.load(std::memory_order_acquire) == board.handle;
}

void start(BoardSchedule& board, int input, BoardPort& port, Micros now) {
  board.input = input;
  board.failed =
      write(port, board.port, Ads1015::registerWrite(Ads1015::kConfigRegister, configurationOf(input))) < 0;
  board.readAt = now + kConversionPause;
  asked(board.traffic, now);
}

void finish(BoardSchedule& board, BoardPort& port, Micros now, bool& updated) {
  std::array<std::uint8_t, 2> result{};
  std::int32_t status = board.failed ? -1 : 0;
  if (status >= 0) status = write(port, board.port, Ads1015::registerSelect(Ads1015::kConversionRegister));
  if (status >= 0) status = port.read(board.port, result.data(), static_cast<std::int32_t>(result.size()));
  if (board.failed || status < 0) {
    failed(board.traffic, false);
    if (status < 0) board.traffic.lastStatus = status;
  } else if (current(board)) {
    const Micros received = port.now();
    const Micros limit = Settings::staleRounds() * kBoardRound + 2 * kConversionPause;
    board.slot->cells[static_cast<std::size_t>(Cells::kBoardRaw + board.input)].publish(
        Ads1015::conversionCode(Ads1015::registerValue(result)), received, received + limit);
    answered(board.traffic, now);
    updated = true;
  }
  board.input = -1;
}

void updateHealth(BoardSchedule& board, Micros now) {
  Traffic& traffic = board.traffic;
  settleHealth(traffic, stateOf(traffic, now, Settings::staleRounds(), kBoardPatience), now, Kind::Board,
               board.port);
  if (current(board)) board.slot->health.write(healthOf(traffic, 0, 0), now + kBoardHealthHolds);
}

// Takes the callers' read marks: an input is converted from its first read
// until nobody read it for the poll expiry (it then goes stale).
void takeReads(BoardSchedule& board, Micros now) {
  const Micros expiry = Settings::pollExpiry();
  for (int input = 0; input < kBoardInputs; ++input) {
    const auto at = static_cast<std::size_t>(input);
    followReads(board.slot->cells[static_cast<std::size_t>(Cells::kBoardRaw + input)], board.lastRead[at],
                board.polled[at], now, expiry);
  }
}

}  // namespace

void BoardEngine::add(int index, std::int32_t handle, Micros now) {
  BoardSchedule board;
  board.index = index;
  board.handle = handle;
  board.port = numberOf(index);
  board.slot = &slotAt(index);
  board.nextRound = now;
  std::lock_guard lock(mutex_);
  added_.push_back(board);
}

// Boards closed since the last step go; boards opened come.
void BoardEngine::takeChanges() {
  std::erase_if(boards_, [](const BoardSchedule& board) { return !current(board); });
  std::lock_guard lock(mutex_);
  for (BoardSchedule& board : added_) boards_.push_back(board);
  added_.clear();
}

Micros BoardEngine::service(BoardSchedule& board, Micros now, bool& updated) {
  takeReads(board, now);
  if (board.input >= 0 && now >= board.readAt) finish(board, port_, now, updated);
  if (board.input < 0 && board.nextInput >= kBoardInputs && now >= board.nextRound) {
    board.nextInput = 0;
    board.nextRound += kBoardRound;
    // After a stall the rounds missed are skipped, on the same grid.
    if (board.nextRound <= now) board.nextRound += (now - board.nextRound) / kBoardRound * kBoardRound + kBoardRound;
  }
  while (board.input < 0 && board.nextInput < kBoardInputs) {
    const int input = board.nextInput++;
    if (board.polled[static_cast<std::size_t>(input)]) start(board, input, port_, port_.now());
  }
  updateHealth(board, now);
  return board.input >= 0 ? board.readAt : board.nextRound;
}

BoardEngine::Step BoardEngine::step(Micros now) {
  // Another thread inside a step is one given up on, stuck in a transfer:
  // this one waits for it, looking again within the health's patience.
  std::unique_lock stepping(stepping_, std::try_to_lock);
  if (!stepping.owns_lock()) return {now + kBoardPatience, false};
  takeChanges();
  bool updated = false;
  Micros next = now + kBoardPatience;  // the health is renewed at least this often
  for (BoardSchedule& board : boards_) next = std::min(next, service(board, now, updated));
  return {std::max(next, now), updated};
}

}  // namespace OrvexLib
