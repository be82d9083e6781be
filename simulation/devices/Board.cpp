// The sensor board, placed on I2C port kBoardPort through the platform's I2C
// simulation callbacks (the same calls in both generations). Those callbacks
// never see the device address, so the board answers every transfer on its
// port, as a board model on WPILib's desktop platform must.
#include "simulation/devices/Board.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <utility>

#include "simulation/devices/OrvexSim.h"
#include "simulation/devices/ConverterModel.h"
#include "simulation/devices/BoardValues.h"
#include "simulation/devices/Connect.h"
#include "platform/HalSimShared.h"

namespace OrvexSim {
namespace detail {
namespace {

static_assert(std::tuple_size_v<decltype(Converter::inputs)> == kBoardInputs);

struct Board {
  std::mutex mutex;
  bool connected = false;
  Converter converter;
  Shown shown;  // its SimDevice, from the first time it is put on the bus
};

// Never destroyed: the platform may run the callbacks until the process ends.
Board& board() {
  static Board* const instance = new Board;
  return *instance;
}

void onWrite(const char* /*name*/, void* /*param*/, const unsigned char* bytes,
             unsigned int count) {
  if (bytes == nullptr) return;
  Board& b = board();
  std::lock_guard lock(b.mutex);
  if (b.connected) write(b.converter, bytes, count);
}

// Off the bus the board drives no byte: the caller's buffer stays as it was.
void onRead(const char* /*name*/, void* /*param*/, unsigned char* buffer, unsigned int count) {
  if (buffer == nullptr) return;
  Board& b = board();
  std::lock_guard lock(b.mutex);
  if (b.connected) read(b.converter, buffer, count);
}

// Starts the platform and registers the board's callbacks, the first time only.
void connectBoard() {
  static std::once_flag once;
  std::call_once(once, [] {
    startPlatform();
    HALSIM_RegisterI2CWriteCallback(kBoardPort, onWrite, nullptr);
    HALSIM_RegisterI2CReadCallback(kBoardPort, onRead, nullptr);
  });
}

// With the board's lock held: notes its values that changed.
void noteChanges(Board& b) { noteBoard(b.shown, b.connected, b.converter.inputs); }

// Makes the board's SimDevice if it has none.
void placeBoard() {
  Board& b = board();
  const PlatformTurn held;
  bool connected = false;
  BoardInputs volts{};
  {
    std::lock_guard lock(b.mutex);
    if (b.shown.device != 0) return;
    connected = b.connected;
    volts = b.converter.inputs;
  }
  Shown made = showBoard(connected, volts);
  {
    std::lock_guard lock(b.mutex);
    b.shown = std::exchange(made, Shown{});
    noteChanges(b);  // what changed since it was read, set once the turn is let go
  }
}

}  // namespace

void removeBoard() {
  Board& b = board();
  const PlatformTurn held;
  Shown old;
  {
    std::lock_guard lock(b.mutex);
    b.connected = false;
    b.converter = Converter{};
    old = std::exchange(b.shown, Shown{});
  }
  hide(old);
}

}  // namespace detail
}  // namespace OrvexSim

using namespace OrvexSim;

extern "C" {

ORVEXSIM_API void OrvexSim_setBoardConnected(int on) {
  const bool connected = on != 0;
  if (connected) detail::connectBoard();
  {
    const detail::SetNotedOnLeaving set;
    detail::Board& b = detail::board();
    std::lock_guard lock(b.mutex);
    if (connected && !b.connected) detail::powerUp(b.converter);
    b.connected = connected;
    detail::noteChanges(b);
  }
  if (connected) detail::placeBoard();
}

ORVEXSIM_API int OrvexSim_boardConnected(void) {
  detail::Board& b = detail::board();
  std::lock_guard lock(b.mutex);
  return b.connected ? 1 : 0;
}

ORVEXSIM_API void OrvexSim_setBoardVoltage(int input, double volts) {
  if (input < 0 || input >= kBoardInputs) return;
  const detail::SetNotedOnLeaving set;
  detail::Board& b = detail::board();
  std::lock_guard lock(b.mutex);
  b.converter.inputs[static_cast<std::size_t>(input)] = volts;
  detail::noteChanges(b);
}

ORVEXSIM_API uint16_t OrvexSim_boardRegister(int reg) {
  detail::Board& b = detail::board();
  std::lock_guard lock(b.mutex);
  if (reg < 0 || static_cast<std::size_t>(reg) >= b.converter.registers.size()) return 0;
  return b.converter.registers[static_cast<std::size_t>(reg)];
}

}  // extern "C"
